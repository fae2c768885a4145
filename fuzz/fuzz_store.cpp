// Store files come from disk and may be damaged in any way: parsing must never misbehave, and
// whatever it accepts must survive a write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto values = engine::KeyValueStore::parse(data, size);
    if (!values) return 0;
    const auto bytes = engine::KeyValueStore::serialize(*values);
    const auto again = engine::KeyValueStore::parse(bytes.data(), bytes.size());
    if (!again || *again != *values) std::abort();
    return 0;
}
