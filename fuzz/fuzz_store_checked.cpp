// Store files whose checksum line is right: the input is the body, and the target appends the
// crc32 line the writer would, so the fuzzer reaches the parser behind it (a forged checksum
// is out of its reach otherwise). What parses must survive a write and a read unchanged.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), data, uInt(size));
    char line[16];
    std::snprintf(line, sizeof line, "crc32 %08lx\n", static_cast<unsigned long>(crc));
    file.insert(file.end(), line, line + 15);
    const auto values = engine::KeyValueStore::parse(file.data(), file.size());
    if (!values) return 0;
    const auto bytes = engine::KeyValueStore::serialize(*values);
    const auto again = engine::KeyValueStore::parse(bytes.data(), bytes.size());
    if (!again || *again != *values) std::abort();
    return 0;
}
