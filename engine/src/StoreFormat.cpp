// The key/value store's file format, kept apart from the store so that it needs nothing else
// (the fuzzer builds it alone).
//
//   quillane-store 1\n
//   count <n>\n
//   <key length>:<key bytes>=<decimal value>\n     (n times, keys in ascending order)
//   crc32 <8 lowercase hex digits>\n                 (zlib crc32 of every byte before this line)
//
// Keys are length-prefixed, so any bytes (newlines, '=', NUL) may appear in them.
#include <zlib.h>

#include <charconv>
#include <cstring>

#include "engine/Store.h"

namespace engine {

namespace {

constexpr std::string_view kHeader = "quillane-store 1\n";
constexpr std::string_view kCountTag = "count ";
constexpr std::string_view kCrcTag = "crc32 ";
constexpr size_t kCrcLine = kCrcTag.size() + 8 + 1;

uint32_t checksum(const uint8_t* data, size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt; feed it in pieces that fit.
    while (size > 0) {
        const uInt n = size > 0x40000000u ? 0x40000000u : uInt(size);
        crc = crc32(crc, data, n);
        data += n;
        size -= n;
    }
    return uint32_t(crc);
}

void append(std::vector<uint8_t>& out, std::string_view s) {
    if (s.empty()) return;
    const size_t at = out.size();
    out.resize(at + s.size());
    std::memcpy(out.data() + at, s.data(), s.size());
}

template <class T>
void appendNumber(std::vector<uint8_t>& out, T value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    append(out, std::string_view(buf, size_t(r.ptr - buf)));
}

// Reads through a byte range; every read checks the bounds.
class Cursor {
public:
    Cursor(const char* begin, const char* end) : p_(begin), end_(end) {}
    bool literal(std::string_view s) {
        if (size_t(end_ - p_) < s.size() || std::memcmp(p_, s.data(), s.size()) != 0) return false;
        p_ += s.size();
        return true;
    }
    template <class T>
    bool number(T& value) {
        // Plain digits (and a minus for signed values) only: no '+', no spaces.
        const auto r = std::from_chars(p_, end_, value);
        if (r.ec != std::errc() || r.ptr == p_) return false;
        p_ = r.ptr;
        return true;
    }
    bool take(size_t n, std::string& out) {
        if (size_t(end_ - p_) < n) return false;
        out.assign(p_, n);
        p_ += n;
        return true;
    }
    bool atEnd() const { return p_ == end_; }

private:
    const char* p_;
    const char* end_;
};

}  // namespace

std::vector<uint8_t> KeyValueStore::serialize(
    const std::map<std::string, int, std::less<>>& values) {
    std::vector<uint8_t> out;
    append(out, kHeader);
    append(out, kCountTag);
    appendNumber(out, values.size());
    out.push_back('\n');
    for (const auto& [key, value] : values) {
        appendNumber(out, key.size());
        out.push_back(':');
        append(out, key);
        out.push_back('=');
        appendNumber(out, value);
        out.push_back('\n');
    }
    char crc[9];
    static constexpr char kHex[] = "0123456789abcdef";
    const uint32_t sum = checksum(out.data(), out.size());
    for (int i = 0; i < 8; ++i) crc[i] = kHex[(sum >> (28 - 4 * i)) & 0xf];
    crc[8] = '\n';
    append(out, kCrcTag);
    append(out, std::string_view(crc, sizeof crc));
    return out;
}

std::optional<std::map<std::string, int, std::less<>>> KeyValueStore::parse(const uint8_t* data,
                                                                            size_t size) {
    if (data == nullptr || size < kHeader.size() + kCrcLine) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(data);
    const size_t bodySize = size - kCrcLine;

    Cursor crcLine(text + bodySize, text + size);
    if (!crcLine.literal(kCrcTag)) return std::nullopt;
    uint32_t stored = 0;
    for (size_t i = 0; i < 8; ++i) {
        const char c = text[bodySize + kCrcTag.size() + i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        stored = (stored << 4) | uint32_t(digit);
    }
    if (text[size - 1] != '\n' || stored != checksum(data, bodySize)) return std::nullopt;

    Cursor in(text, text + bodySize);
    size_t count = 0;
    if (!in.literal(kHeader) || !in.literal(kCountTag) || !in.number(count) || !in.literal("\n"))
        return std::nullopt;
    std::map<std::string, int, std::less<>> values;
    std::string key;
    for (size_t i = 0; i < count; ++i) {
        size_t length = 0;
        int value = 0;
        if (!in.number(length) || !in.literal(":") || !in.take(length, key) || !in.literal("=") ||
            !in.number(value) || !in.literal("\n"))
            return std::nullopt;
        if (!values.emplace(key, value).second) return std::nullopt;  // a key twice
    }
    if (!in.atEnd()) return std::nullopt;
    return values;
}

}  // namespace engine
