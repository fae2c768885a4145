/*
 * Parses the operators and literals of a script's comparison and checks a found value against the
 * literal. compareValue chooses by the type the value holds: numbers go on to compareNumber, while
 * booleans and texts take only == and !=. A literal that cannot be read, or an operator that does
 * not fit, comes back as an error text with holds left false. No state is kept between calls.
 */
#include "player/Value.h"

#include <charconv>
#include <cmath>

#include "player/Json.h"

namespace player {

namespace {

struct OpName {
    CompareOp op;
    std::string_view text;
};

// Searched in both directions, by parseCompareOp and compareOpText, so a new operator needs a row
// here as well as a case in ordered.
constexpr OpName kOps[] = {
    {.op = CompareOp::Equal, .text = "=="},  {.op = CompareOp::NotEqual, .text = "!="},
    {.op = CompareOp::Less, .text = "<"},    {.op = CompareOp::LessEqual, .text = "<="},
    {.op = CompareOp::Greater, .text = ">"}, {.op = CompareOp::GreaterEqual, .text = ">="},
    {.op = CompareOp::Near, .text = "~="},
};

template <class T>
bool ordered(T a, CompareOp op, T b) {
    switch (op) {
        case CompareOp::Equal:
            return a == b;
        case CompareOp::NotEqual:
            return a != b;
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            return a >= b;
        case CompareOp::Near:
            break;
    }
    return false;
}

Comparison compareNumber(double found, CompareOp op, std::string_view literal) {
    const auto wanted = parseNumber(literal);
    if (!wanted) return {.error = "'" + std::string(literal) + "' is not a number"};
    if (op == CompareOp::Near) {
        // A hair of slack so that 0.91 ~= 0.9 holds despite binary fractions.
        return {.holds = std::fabs(found - *wanted) <= kNearTolerance + 1e-9};
    }
    // The float 0.9 widens to about 0.899999976, which is not the double 0.9. It survives the trip
    // through float unchanged, so the literal is narrowed too and == holds. The double 0.9 fails
    // this test and is compared in full precision.
    const float narrow = static_cast<float>(found);
    if (static_cast<double>(narrow) == found) {
        return {.holds = ordered(narrow, op, static_cast<float>(*wanted))};
    }
    return {.holds = ordered(found, op, *wanted)};
}

}  // namespace

std::optional<CompareOp> parseCompareOp(std::string_view text) {
    for (const auto& o : kOps) {
        if (o.text == text) return o.op;
    }
    return std::nullopt;
}

const char* compareOpText(CompareOp op) {
    for (const auto& o : kOps) {
        // The views cover whole string literals, so data() is null-terminated and stays valid.
        if (o.op == op) return o.text.data();
    }
    return "?";
}

std::optional<double> parseNumber(std::string_view text) {
    // from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text: 12abc is refused although 12 parses.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    // from_chars also reads inf and nan, which are refused as literals.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> parseBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::string formatValue(const Value& value) {
    if (const auto* d = std::get_if<double>(&value)) return formatNumber(*d);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    const auto& s = std::get<std::string>(value);
    return s.empty() ? "\"\"" : s;
}

Comparison compareValue(const Value& found, CompareOp op, std::string_view literal) {
    if (const auto* d = std::get_if<double>(&found)) return compareNumber(*d, op, literal);
    if (op != CompareOp::Equal && op != CompareOp::NotEqual) {
        return {.error = std::string("operator ") + compareOpText(op) +
                         " needs a number, the value is " +
                         (std::holds_alternative<bool>(found) ? "true or false" : "a text")};
    }
    const bool wantEqual = op == CompareOp::Equal;
    if (const auto* b = std::get_if<bool>(&found)) {
        const auto wanted = parseBool(literal);
        if (!wanted) return {.error = "'" + std::string(literal) + "' is not true or false"};
        // For a found true, != and the literal 0, both the inner comparison and wantEqual are
        // false, so the check holds.
        return {.holds = (*b == *wanted) == wantEqual};
    }
    return {.holds = (std::get<std::string>(found) == literal) == wantEqual};
}

}  // namespace player
