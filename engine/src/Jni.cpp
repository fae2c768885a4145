/*
 * Keeps one process-wide bridge pointer that any thread may read or replace atomically.
 */
#include "engine/Jni.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<JniBridge*> installed{nullptr};
}

JniBridge* jniBridge() {
    return installed.load();
}

void setJniBridge(JniBridge* bridge) {
    installed.store(bridge);
}

}  // namespace engine
