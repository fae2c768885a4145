// std::thread in a page built without threads (SharedArrayBuffer needs a cross-origin isolated
// page, which a phone opening the game over the local network does not get): a new thread runs
// its start routine to the end at once, on the calling thread, and joining it returns at once.
// The engine's picture saves, the only threads, then land before saveToFile() returns.
//
// Limits: a routine that waits for its caller would never return; the engine has none.
#include <pthread.h>

#include <cerrno>
#include <cstdint>

namespace {

uintptr_t lastThread = 0;

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t*, void* (*start)(void*),
                              void* arg) {
    if (thread == nullptr || start == nullptr) return EINVAL;
    // Any distinct non-zero id: std::thread takes 0 for "no thread".
    *thread = (pthread_t)(++lastThread);  // an integer or a pointer, by language
    start(arg);
    return 0;
}

extern "C" int pthread_join(pthread_t, void** result) {
    if (result) *result = nullptr;
    return 0;
}

extern "C" int pthread_detach(pthread_t) {
    return 0;
}
