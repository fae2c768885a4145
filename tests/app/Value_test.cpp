/*
 * Checks how a value found in the game is compared with the literal text of a script.
 * parseCompareOp turns the operator's text into a CompareOp, and compareValue reads the literal
 * according to the type of the found value, then returns a verdict and an error text. A comparison
 * that does not hold is an ordinary result with an empty error; one that makes no sense for the
 * type fills the error instead. The two tables keep these outcomes apart.
 */
#include "player/Value.h"

#include <gtest/gtest.h>

#include <ostream>

namespace player {
namespace {

struct CompareCase {
    const char* name;
    Value found;
    const char* op;
    const char* literal;
    bool holds;
};
// Prints the row's name in failure messages; without it googletest would fall back to dumping the
// struct's bytes.
void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.name;
}

class CompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, Holds) {
    const auto& c = GetParam();
    const auto op = parseCompareOp(c.op);
    ASSERT_TRUE(op);
    const Comparison r = compareValue(c.found, *op, c.literal);
    // Checked along with the verdict, so a row expecting false cannot pass on a comparison that
    // was refused.
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.holds, c.holds);
}

// double(0.9f) is about 0.89999998, yet it equals "0.9", so a value that came from a float is
// matched at float precision. 0.1 + 0.2 is no such value and is compared exactly, so it differs
// from 0.3. For ~= a distance of 0.01 still holds and 0.02 does not; 0.91 - 0.9 comes out slightly
// above 0.01 in doubles, so a bare <= 0.01 would fail near_at_tolerance.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareTest,
    testing::Values(CompareCase{"float_equals_its_decimal", double(0.9f), "==", "0.9", true},
                    CompareCase{"float_not_equal_nearby", double(0.9f), "!=", "0.91", true},
                    CompareCase{"double_compared_exactly", 0.1 + 0.2, "==", "0.3", false},
                    CompareCase{"less", 3.0, "<", "4", true},
                    CompareCase{"less_equal_at_edge", 4.0, "<=", "4", true},
                    CompareCase{"greater_fails", 4.0, ">", "4", false},
                    CompareCase{"greater_equal", 5.0, ">=", "4.5", true},
                    CompareCase{"near_within", 0.905, "~=", "0.9", true},
                    CompareCase{"near_at_tolerance", 0.91, "~=", "0.9", true},
                    CompareCase{"near_outside", 0.92, "~=", "0.9", false},
                    CompareCase{"negative_literal", -200.0, "==", "-200", true},
                    CompareCase{"plus_sign_literal", 2.0, "==", "+2", true},
                    CompareCase{"bool_true", true, "==", "true", true},
                    CompareCase{"bool_one", true, "==", "1", true},
                    CompareCase{"bool_not_equal", false, "!=", "true", true},
                    CompareCase{"text_equal", std::string("boy1.png"), "==", "boy1.png", true},
                    CompareCase{"text_differs", std::string("boy2.png"), "==", "boy1.png", false},
                    CompareCase{"text_not_equal", std::string(""), "!=", "x", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    Value found;
    CompareOp op;
    const char* literal;
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class CompareErrorTest : public testing::TestWithParam<ErrorCase> {};

// Only the presence of an error is required, not its wording.
TEST_P(CompareErrorTest, IsAScriptFault) {
    const auto& c = GetParam();
    EXPECT_NE(compareValue(c.found, c.op, c.literal).error, "");
}

// A number literal must be finite and used up to its last character, so inf and 1x are refused.
// Booleans and text have no order and no nearness: the literal true is fine for a boolean, but <
// is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareErrorTest,
    testing::Values(ErrorCase{"number_against_text", 1.0, CompareOp::Equal, "one"},
                    ErrorCase{"number_trailing_junk", 1.0, CompareOp::Equal, "1x"},
                    ErrorCase{"number_infinite", 1.0, CompareOp::Less, "inf"},
                    ErrorCase{"bool_against_word", true, CompareOp::Equal, "yes"},
                    ErrorCase{"bool_ordered", true, CompareOp::Less, "true"},
                    ErrorCase{"text_ordered", std::string("a"), CompareOp::Greater, "b"},
                    ErrorCase{"text_near", std::string("a"), CompareOp::Near, "a"}),
    [](const auto& info) { return std::string(info.param.name); });

// Going to the enum and back must give the same text, which would expose two operators swapped in
// either direction.
TEST(CompareOpTest, EveryOperatorReadsBackAsItsText) {
    for (const char* text : {"==", "!=", "<", "<=", ">", ">=", "~="}) {
        const auto op = parseCompareOp(text);
        ASSERT_TRUE(op) << text;
        EXPECT_STREQ(compareOpText(*op), text);
    }
    // A lone = is refused and not taken as ==.
    EXPECT_FALSE(parseCompareOp("="));
    EXPECT_FALSE(parseCompareOp("<>"));
}

}  // namespace
}  // namespace player
