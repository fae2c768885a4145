// Persistent key/value store of integers. Absent keys read 0. flush() writes the whole file
// atomically; a corrupt or truncated file reads as an empty store and is rewritten whole at the
// next flush.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    KeyValueStore() = default;
    // Loads the file if present; "" keeps the store in memory only.
    void open(std::string path);
    const std::string& path() const { return path_; }

    int getInteger(std::string_view key) const;
    void setInteger(std::string_view key, int value);
    bool flush();
    bool contains(std::string_view key) const;

    // The file format, exposed for tests and fuzzing.
    static std::vector<uint8_t> serialize(const std::map<std::string, int, std::less<>>& values);
    static std::optional<std::map<std::string, int, std::less<>>> parse(const uint8_t* data,
                                                                        size_t size);
    // Tests: make the next flush stop after this many bytes, like a crash.
    void injectWriteFault(size_t afterBytes) { fault_ = afterBytes; }

private:
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
    std::optional<size_t> fault_;
};

}  // namespace engine
