// Values that scripts read from the game, the comparison operators of `expect`, and how a
// literal of the script is compared with a value found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace player {

using Value = std::variant<double, bool, std::string>;

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };

std::optional<CompareOp> parseCompareOp(std::string_view text);
const char* compareOpText(CompareOp op);
// `~=` accepts values this far apart.
inline constexpr double kNearTolerance = 0.01;

// Text of a value as messages and dumps show it ("0.9", "true", "boy1.png").
std::string formatValue(const Value& value);

struct Comparison {
    bool holds = false;
    // Set when the literal cannot be compared with the value (wrong type or operator):
    // a fault of the script, not of the game.
    std::string error;
};

// Numbers compare at the precision of the value found: a value that is exactly a float (what
// the engine keeps) is compared with the literal rounded to float, so `scale_y == 0.9` holds for
// the float 0.9. Booleans and texts allow == and != only; booleans read true/false or 1/0.
Comparison compareValue(const Value& found, CompareOp op, std::string_view literal);

std::optional<double> parseNumber(std::string_view text);
std::optional<bool> parseBool(std::string_view text);

}  // namespace player
