// Minimal JSON writing for traces and scene dumps: proper string escaping, shortest round-trip
// numbers, and a streaming writer that places commas itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// Appends `text` as a quoted JSON string (control characters as \u00XX, invalid UTF-8 bytes
// replaced by U+FFFD so that the output stays valid JSON).
void appendJsonString(std::string& out, std::string_view text);
// Shortest text that reads back as the same number; a value that is exactly a float is written
// as that float ("0.9", not "0.899999976"). Infinities and NaN become null.
std::string formatNumber(double value);

class JsonWriter {
public:
    // Pretty: one member a line, indented by two blanks a level; arrays of plain values stay on
    // one line.
    explicit JsonWriter(bool pretty = false) : pretty_(pretty) {}
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(double number);
    JsonWriter& value(float number) { return value(static_cast<double>(number)); }
    JsonWriter& value(int64_t number);
    JsonWriter& value(int number) { return value(static_cast<int64_t>(number)); }
    JsonWriter& value(uint64_t number);
    JsonWriter& value(bool flag);
    JsonWriter& null();

    const std::string& str() const { return out_; }
    std::string take() { return std::move(out_); }

private:
    void separate(bool container = false);
    void open(char bracket, bool array);
    void close(char bracket);
    void newline();
    bool pretty_;
    std::string out_;
    struct Level {
        bool array = false;
        bool filled = false;  // holds an element
        bool broken = false;  // an element went on a line of its own
    };
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace player
