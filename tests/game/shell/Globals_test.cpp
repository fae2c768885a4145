/*
 * Checks the shell's process-wide globals: their initial values and the tap counter that decides
 * when a full-screen advertisement is requested. FullScreen_ad is one counter for callers with
 * different thresholds, and its value before a call decides the outcome. The advertisement is
 * observed as an AppLovin_FullAd bridge call.
 */
#include "shell/Globals.h"

#include "ShellTestSupport.h"

using namespace shelltest;

namespace {

class GlobalsTest : public ShellTest {};

TEST_F(GlobalsTest, ANewProcessStartsFromTheInitialValues) {
    scale_view = 0.8f;
    is_music_on = false;
    FullScreen_ad = 9;
    setting_panel_open_mode = 3;
    LanguageID = 10;
    // Only a non-null value is needed; the test never follows the pointer, and resetGlobals must
    // drop it without deleting.
    Setting_Playareahair = reinterpret_cast<SettingPanel*>(this);
    temp = &director.store();
    resetGlobals();
    EXPECT_EQ(scale_view, 1.0f);
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(FullScreen_ad, 0);
    EXPECT_EQ(setting_panel_open_mode, 0);
    EXPECT_EQ(LanguageID, 0);
    EXPECT_EQ(Setting_Playareahair, nullptr);
    EXPECT_EQ(temp, nullptr);
    EXPECT_STREQ(AppActivityClassName, "org/quillane/game/AppActivity");
}

struct CounterCase {
    const char* name;
    int threshold;
    int before;
    int after;
    bool advertisement;
};

class GlobalsCounter : public GlobalsTest, public ::testing::WithParamInterface<CounterCase> {};

// The outcome depends on the count before the tap: with threshold 15, a tap at 14 gives 15 and no
// advertisement; the next one requests it and leaves 1, not 0.
TEST_P(GlobalsCounter, AdvertisementOnlyAtExactlyTheThreshold) {
    const CounterCase& c = GetParam();
    FullScreen_ad = c.before;
    countFullScreenAd(c.threshold);
    EXPECT_EQ(FullScreen_ad, c.after);
    EXPECT_EQ(bridgeCalls("AppLovin_FullAd"), c.advertisement ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, GlobalsCounter,
    ::testing::Values(CounterCase{"first_tap", 15, 0, 1, false},
                      CounterCase{"reaching_threshold", 15, 14, 15, false},
                      CounterCase{"at_threshold", 15, 15, 1, true},
                      CounterCase{"boy_threshold", 8, 8, 1, true},
                      // Counted up in another activity past this one's threshold: equality only.
                      CounterCase{"past_threshold", 8, 12, 13, false}),
    ByName());

TEST_F(GlobalsTest, TapsCountAcrossActivities) {
    for (int i = 0; i < 10; ++i) countFullScreenAd(15);  // makeup
    // Tap 15 brings the shared counter to 15, and tap 16 requests the advertisement and leaves 1.
    for (int i = 0; i < 6; ++i) countFullScreenAd(15);   // girl dress-up
    EXPECT_EQ(bridgeCalls("AppLovin_FullAd"), 1);
    EXPECT_EQ(FullScreen_ad, 1);
}

}  // namespace
