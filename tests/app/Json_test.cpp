/*
 * Pins down the exact text the JSON helpers produce: string escapes, number formatting, and the
 * commas and layout of JsonWriter. Strings and numbers are tables of input and expected output,
 * while the writer is driven through short call sequences, once compact and once pretty.
 */
#include "player/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "NamedCases.h"

namespace player {
namespace {

using named::PrintTo;

// input is a std::string because a case may hold a NUL byte, which would end a plain C string.
struct EscapeCase {
    const char* name;
    std::string input;
    std::string expected;
};
class JsonStringTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringTest, EscapesToValidJson) {
    std::string out;
    appendJsonString(out, GetParam().input);
    EXPECT_EQ(out, GetParam().expected);
}

// Lengths are given where a literal holds control bytes; without the 3, "a\0b" would shrink to
// "a". Valid UTF-8 passes unchanged, while each byte of a broken sequence becomes its own U+FFFD
// (EF BF BD): two for the truncated one, three for the surrogate half.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringTest,
    testing::Values(
        EscapeCase{"plain", "click.mp3", "\"click.mp3\""},
        EscapeCase{"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        EscapeCase{"newline_tab_return", "x\ny\tz\r", "\"x\\ny\\tz\\r\""},
        EscapeCase{"other_control", std::string("a\x01\x1f\x7f", 4), "\"a\\u0001\\u001f\\u007f\""},
        EscapeCase{"nul_inside", std::string("a\0b", 3), "\"a\\u0000b\""},
        EscapeCase{"utf8_kept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
                   "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""},
        EscapeCase{"stray_continuation_byte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        EscapeCase{"truncated_sequence", "a\xE2\x82", "\"a\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeCase{"overlong_slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeCase{"surrogate_half", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    double value;
    const char* expected;
};
class JsonNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberTest, ShortestText) {
    EXPECT_EQ(formatNumber(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNumberTest,
    testing::Values(NumberCase{"integer", 384, "384"}, NumberCase{"float_point_nine", 0.9f, "0.9"},
                    NumberCase{"double_not_float", 0.1, "0.1"},
                    NumberCase{"negative", -200.5, "-200.5"},
                    NumberCase{"negative_zero", -0.0, "0"},
                    NumberCase{"far_away", 15000000512.0f, "1.5e+10"},
                    NumberCase{"infinity", std::numeric_limits<double>::infinity(), "null"},
                    NumberCase{"nan", std::nan(""), "null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonWriterTest, PlacesCommasAndKeys) {
    JsonWriter w;
    w.beginObject();
    w.key("a").value(1);
    w.key("b").beginArray().value(true).null().value("x").endArray();
    w.key("c").beginObject().endObject();
    w.endObject();
    EXPECT_EQ(w.str(), R"({"a":1,"b":[true,null,"x"],"c":{}})");
}

// Arrays of plain values stay on one line; an array holding an object is broken up and indented by
// two spaces a level. An empty array stays [].
TEST(JsonWriterTest, PrettyKeepsPlainArraysOnOneLine) {
    JsonWriter w(true);
    w.beginObject();
    w.key("size").beginArray().value(2).value(3).endArray();
    w.key("children").beginArray().beginObject().key("n").value("a").endObject().endArray();
    w.key("none").beginArray().endArray();
    w.endObject();
    EXPECT_EQ(w.str(),
              "{\n  \"size\": [2, 3],\n  \"children\": [\n    {\n      \"n\": \"a\"\n    }\n  ],"
              "\n  \"none\": []\n}");
}

}  // namespace
}  // namespace player
