// Threads run later on the one thread; see the header.
#include "web/SyncThreads.h"

#include <pthread.h>

#include <cerrno>
#include <cstdint>
#include <map>

namespace {

struct Pending {
    void* (*start)(void*);
    void* arg;
};

// By thread id; ids are never reused.
std::map<uintptr_t, Pending>& pending() {
    static std::map<uintptr_t, Pending> threads;
    return threads;
}
uintptr_t lastThread = 0;

void runThread(uintptr_t id) {
    auto& threads = pending();
    const auto it = threads.find(id);
    if (it == threads.end()) return;
    const Pending p = it->second;
    threads.erase(it);
    p.start(p.arg);
}

uintptr_t idOf(pthread_t thread) {
    return (uintptr_t)thread;  // an integer or a pointer, by language
}

}  // namespace

namespace backends {

void runPendingThreads() {
    while (!pending().empty()) runThread(pending().begin()->first);
}

}  // namespace backends

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*),
                              void* arg) {
    if (thread == nullptr || start == nullptr) return EINVAL;
    // Any distinct non-zero id: std::thread takes 0 for "no thread".
    const uintptr_t id = ++lastThread;
    pending()[id] = {start, arg};
    *thread = (pthread_t)id;
    return 0;
}

extern "C" int pthread_join(pthread_t thread, void** result) {
    runThread(idOf(thread));
    if (result) *result = nullptr;
    return 0;
}

extern "C" int pthread_detach(pthread_t) {
    return 0;  // runs at the next runPendingThreads()
}
