/*
 * Feeds argument lists to parseOptions and checks either the options that come out or the reason
 * for a refusal. Two tables hold the cases, one for accepted lines and one for refused ones, and
 * each has a single test body. The result carries an error text beside the options, and an empty
 * text means success. A new option usually wants a row in both tables.
 */
#include "player/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "NamedCases.h"

namespace player {
namespace {

using named::PrintTo;

// Each case brings its own check, since it cares about different fields. A check uses expectations
// that don't stop the test, so one run shows every field that is wrong.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};
class OptionsTest : public testing::TestWithParam<GoodCase> {};

TEST_P(OptionsTest, Parses) {
    const ParsedOptions r = parseOptions(GetParam().args);
    // Stops here on an error, because the options of a refused line say nothing useful and would
    // only add misleading failures.
    ASSERT_EQ(r.error, "");
    GetParam().check(r.options);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsTest,
    testing::Values(GoodCase{"script_with_everything",
                             {"--headless", "--script", "a.qs", "--trace", "t.jsonl", "--data-dir",
                              "d", "--assets", "as", "--lang", "ar", "--banner-scale", "0.9",
                              "--seed", "7", "--missing-java-methods", "all"},
                             [](const Options& o) {
                                 // One line with many options at once shows that each value lands
                                 // in its own field and that none swallows its neighbour.
                                 EXPECT_TRUE(o.headless);
                                 EXPECT_EQ(o.script, "a.qs");
                                 EXPECT_EQ(o.trace, "t.jsonl");
                                 EXPECT_EQ(o.dataDir, "d");
                                 EXPECT_EQ(o.assets, "as");
                                 EXPECT_EQ(o.lang, "ar");
                                 // Compared with 0.9f and not 0.9, since the field holds a float
                                 // and the double 0.9 is a different number.
                                 EXPECT_EQ(o.bannerScale, 0.9f);
                                 EXPECT_EQ(o.seed, 7u);
                                 EXPECT_EQ(o.missingJavaMethods, "all");
                             }},
                    GoodCase{"texture_budget",
                             {"--headless", "--monkey", "10", "--texture-budget", "64"},
                             [](const Options& o) { EXPECT_EQ(o.textureBudgetMiB, 64); }},
                    GoodCase{"stdin_script",
                             {"--headless", "--script", "-"},
                             [](const Options& o) { EXPECT_EQ(o.script, "-"); }},
                    GoodCase{"equals_form",
                             {"--headless", "--monkey=200", "--seed=4294967295"},
                             [](const Options& o) {
                                 // The value may follow an equals sign as well as stand in the
                                 // next argument; both options here use that form.
                                 EXPECT_EQ(o.monkey, 200);
                                 // The largest seed, 2^32 - 1. The table of refusals holds the
                                 // next number up, so the two cases together fix the limit.
                                 EXPECT_EQ(o.seed, 4294967295u);
                             }},
                    GoodCase{"window_with_options",
                             {"--lang", "de", "--java-activity", "jvm:/opt/a.jar"},
                             [](const Options& o) {
                                 // Without --headless the window is the default, and other options
                                 // don't change that.
                                 EXPECT_FALSE(o.headless);
                                 EXPECT_EQ(o.javaActivity, "jvm:/opt/a.jar");
                             }},
                    GoodCase{
                        "nothing_at_all", {}, [](const Options& o) { EXPECT_FALSE(o.headless); }},
                    GoodCase{"demo",
                             {"--headless", "--demo", "out"},
                             [](const Options& o) { EXPECT_EQ(o.demo, "out"); }},
                    GoodCase{"guided_monkey",
                             {"--monkey", "50", "--guided"},
                             [](const Options& o) {
                                 // Guided is a modifier of the monkey run. It is accepted here
                                 // because --monkey is present; the refusals show it with a script
                                 // instead.
                                 EXPECT_EQ(o.monkey, 50);
                                 EXPECT_TRUE(o.guided);
                             }},
                    GoodCase{"window_recorded",
                             {"--record", "played.qs", "--seed", "2"},
                             [](const Options& o) {
                                 // Recording belongs to a run in the window, so it needs no mode
                                 // option, and a seed may go with it.
                                 EXPECT_FALSE(o.headless);
                                 EXPECT_EQ(o.record, "played.qs");
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is only a part of the expected text, so wording around it can change without
// breaking the case.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};
class OptionsErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(OptionsErrorTest, IsRefused) {
    const ParsedOptions r = parseOptions(GetParam().args);
    // Also fails when the line is wrongly accepted: the error is then empty, and the message part
    // can't be found in it.
    EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
}

// The banner factor must be above 0 and at most 1, judged after conversion to float: 1e-50 is
// positive as a double but becomes 0 as a float, and 1e-40 lies below the normal float range. A
// value starting with two dashes is reported as an option, so that a forgotten value doesn't
// swallow what follows, while "-1" is read as a value and fails on its range. The record case has
// no --headless: combining --record with --monkey is enough for a refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsErrorTest,
    testing::Values(
        BadCase{"unknown", {"--fly"}, "unknown option '--fly'"},
        BadCase{"missing_value", {"--headless", "--script"}, "--script needs a value"},
        BadCase{"empty_value", {"--headless", "--script="}, "--script needs a value"},
        BadCase{"flag_with_value", {"--headless=yes"}, "takes no value"},
        BadCase{"banner_zero", {"--banner-scale", "0"}, "not a factor"},
        BadCase{"banner_above_one", {"--banner-scale", "1.5"}, "not a factor"},
        BadCase{"banner_zero_as_a_float", {"--banner-scale", "1e-50"}, "not a factor"},
        BadCase{"banner_below_float_range", {"--banner-scale", "1e-40"}, "not a factor"},
        BadCase{"banner_word", {"--banner-scale", "big"}, "not a number"},
        BadCase{"seed_negative", {"--seed", "-1"}, "not a seed"},
        BadCase{"seed_too_big", {"--seed", "4294967296"}, "not a seed"},
        BadCase{"monkey_fraction", {"--monkey", "2.5"}, "not a count"},
        BadCase{"texture_budget_negative", {"--texture-budget", "-1"}, "not a count"},
        BadCase{"texture_budget_too_big", {"--texture-budget", "4096"}, "not a budget"},
        BadCase{"lang_long", {"--lang", "eng"}, "two-letter"},
        BadCase{"lang_upper", {"--lang", "EN"}, "two-letter"},
        BadCase{"jvm_without_path", {"--java-activity", "jvm:"}, "jvm:CLASSPATH"},
        BadCase{"value_is_the_next_option",
                {"--script", "s.qs", "--trace", "--headless"},
                "--trace: '--headless' is an option, not a value"},
        BadCase{"value_after_equals_is_an_option",
                {"--script=--demo"},
                "--script: '--demo' is an option"},
        BadCase{"number_value_is_an_option",
                {"--seed", "--monkey", "3"},
                "--seed: '--monkey' is an option"},
        BadCase{"two_modes", {"--headless", "--script", "a", "--demo", "d"}, "exclude one another"},
        BadCase{"headless_alone", {"--headless"}, "needs --script"},
        BadCase{"guided_without_monkey", {"--script", "a", "--guided"}, "--guided goes with"},
        BadCase{"record_headless", {"--monkey", "5", "--record", "r.qs"}, "records the window"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player
