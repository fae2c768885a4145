/*
 * Builds JSON text by appending to one string, with no tree in between. The writer's public calls
 * go through separate(), which decides from the innermost open level and the after-key flag
 * whether a comma, blank or line break comes first. Strings are escaped and checked as UTF-8, and
 * numbers go through formatNumber() or std::to_string(). Callers must pair begin and end calls and
 * follow each key with one value or container, since nothing checks this.
 */
#include "player/Json.h"

#include <charconv>
#include <cmath>

namespace player {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
size_t utf8Length(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads n - 1 bytes past the first without looking at the
    // size.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by n. It rejects overlong forms: C0
    // AF decodes to 0x2F, below the 0x80 a two-byte sequence starts at. Surrogates and values
    // above 0x10FFFF are refused too.
    static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // The header has no increment: each branch advances `i` itself, by one byte or by a whole
    // sequence.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            default:
                break;
        }
        if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
            continue;
        }
        const size_t n = utf8Length(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so reading picks up again at the next byte, which may
            // start a valid sequence.
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    out += '"';
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char buf[64];
    std::to_chars_result r;
    const float narrow = static_cast<float>(value);
    // A float widened to double passes this test and gets the float's short digits. The double 0.1
    // is no exact float, so it is formatted as a double and also gives "0.1".
    if (static_cast<double>(narrow) == value) {
        r = std::to_chars(buf, buf + sizeof buf, narrow);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, value);
    }
    std::string text(buf, r.ptr);
    if (text == "-0") text = "0";
    return text;
}

void JsonWriter::newline() {
    out_ += '\n';
    out_.append(2 * levels_.size(), ' ');
}

// Runs before whatever is appended next. A value right after its key returns early, because the
// key has already placed the comma and line break for the pair.
void JsonWriter::separate(bool container) {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (level.filled) out_ += ',';
    level.filled = true;
    // Object members and nested containers start a new line, while plain array values only get a
    // blank after the comma: [1, 2].
    if (pretty_ && (!level.array || container)) {
        level.broken = true;
        newline();
    } else if (pretty_ && out_.back() == ',') {
        out_ += ' ';
    }
}

void JsonWriter::open(char bracket, bool array) {
    separate(true);
    out_ += bracket;
    levels_.push_back({.array = array});
}

void JsonWriter::close(char bracket) {
    // Needs an open level. The level is popped before newline(), so the bracket lines up with the
    // line that opened it; an empty container was never broken and stays "{}" or "[]".
    const bool broken = levels_.back().broken;
    levels_.pop_back();
    if (pretty_ && broken) newline();
    out_ += bracket;
}

JsonWriter& JsonWriter::beginObject() {
    open('{', false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[', true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendJsonString(out_, name);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    appendJsonString(out_, text);
    return *this;
}

JsonWriter& JsonWriter::value(double number) {
    separate();
    out_ += formatNumber(number);
    return *this;
}

JsonWriter& JsonWriter::value(int64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(uint64_t number) {
    separate();
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    separate();
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

}  // namespace player
