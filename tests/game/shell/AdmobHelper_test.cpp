// Every bridge operation against a real Java VM: an activity that records its calls, one that
// throws, and one that has none of the methods.
#include "shell/AdmobHelper.h"

#include "JvmTestSupport.h"
#include "shell/Globals.h"

using namespace shelltest;

namespace {

// One row drives three checks: the Java method answers, throws or is missing. The name is no free
// label, because the tests compare it with the op field of the bridge event.
struct OpCase {
    const char* name;  // the AdmobHelper member
    void (*op)();
    const char* method;
    const char* signature;
    const char* logLine;  // null: none
};

// clang-format off
const OpCase kOps[] = {
    {"getScale_View", AdmobHelper::getScale_View, "getScaleLevel", "()F", nullptr},
    {"showAdFullScreen", AdmobHelper::showAdFullScreen, "showFullAd", "()V", "Android full screen called"},
    {"AppLovin_FullAd", AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"},
    {"SHOW_CHARTBOOST_FULLSCREEN", AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "()V", "CHARTBOOST FULLAD CALLED"},
    {"showVideo", AdmobHelper::showVideo, "displayVideoAds", "()V", "showVideo"},
    {"moreGames", AdmobHelper::moreGames, "moreGames", "()V", nullptr},
    {"game1_link", AdmobHelper::game1_link, "game1_link", "()V", nullptr},
    {"game2_link", AdmobHelper::game2_link, "game2_link", "()V", nullptr},
    {"game3_link", AdmobHelper::game3_link, "game3_link", "()V", nullptr},
    {"game4_link", AdmobHelper::game4_link, "game4_link", "()V", nullptr},
    {"game5_link", AdmobHelper::game5_link, "game5_link", "()V", nullptr},
    {"rateUs", AdmobHelper::rateUs, "rateUs", "()V", nullptr},
    {"shareApp", AdmobHelper::shareApp, "shareApp", "()V", nullptr},
    {"ShareFb", AdmobHelper::ShareFb, "shareFb", "()V", "ShareFb"},
    {"shareTwitter", AdmobHelper::shareTwitter, "shareTwitter", "()V", "shareTwitter"},
    {"exitDialog", AdmobHelper::exitDialog, "extiDialog", "()V", nullptr},
};
// clang-format on

// The lines an operation itself writes (the bridge's own lines start with "[").
std::vector<std::string> ownLines(const std::vector<std::string>& logs) {
    // An empty line is kept, so a stray blank line fails the comparison. For example {"[jvm] x",
    // "showVideo"} gives {"showVideo"}.
    std::vector<std::string> out;
    for (const auto& l : logs)
        if (l.empty() || l[0] != '[') out.push_back(l);
    return out;
}

std::vector<std::string> expectedLines(const OpCase& c) {
    // Null has to be caught first, because a std::string must not be built from a null pointer.
    if (c.logLine == nullptr) return {};
    return {c.logLine};
}

class AdmobHelperJvm : public JvmTest<kRecording>, public ::testing::WithParamInterface<OpCase> {};

TEST_P(AdmobHelperJvm, CallsItsJavaMethodAndWritesItsLine) {
    const OpCase& c = GetParam();
    setScaleLevel(0.75f);
    // Drops whatever the setup recorded, so that the single bridge event counted below belongs to
    // the operation.
    events.clear();
    c.op();
    // Equality on the whole joined list also rules out a second or a different Java call.
    EXPECT_EQ(javaCalls(), c.method);
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(named("bridge").size(), 1u);
    const Event bridge = named("bridge")[0];
    EXPECT_EQ(bridge.text("op"), c.name);
    EXPECT_EQ(bridge.text("method"), c.method);
    EXPECT_EQ(bridge.text("signature"), c.signature);
    EXPECT_TRUE(bridge.flag("found"));
    // The one row whose method returns a value. Its line contains that value, so the text is
    // checked here and the table holds null.
    if (c.op == AdmobHelper::getScale_View) {
        EXPECT_FLOAT_EQ(scale_view, 0.75f);
        EXPECT_EQ(ownLines(logs()), std::vector<std::string>{"Get Scale Height 0.750000"});
    } else {
        EXPECT_FLOAT_EQ(scale_view, 1.0f);
        EXPECT_EQ(ownLines(logs()), expectedLines(c));
    }
}

TEST_P(AdmobHelperJvm, AThrowingMethodIsLoggedAndClearedAndTheNextCallWorks) {
    const OpCase& c = GetParam();
    // Differs from the initial 1.0, so a reset to the default would show up just like a stored
    // bogus answer.
    scale_view = 0.9f;
    throwFrom(c.method);
    events.clear();
    c.op();
    EXPECT_FALSE(env->ExceptionCheck());
    // For rateUs this is "[jvm] org/quillane/game/AppActivity.rateUs threw
    // java.lang.IllegalStateException: rateUs failed".
    const std::string expected = std::string("[jvm] ") + AppActivityClassName + "." + c.method +
                                 " threw java.lang.IllegalStateException: " + c.method + " failed";
    EXPECT_TRUE(logged(expected)) << expected;
    // The operation's own line appears despite the exception. For getScale_View the list is empty,
    // so no scale line may be written when there is no result.
    EXPECT_EQ(ownLines(logs()), expectedLines(c));
    EXPECT_FLOAT_EQ(scale_view, 0.9f) << "a call that threw has no answer";

    throwFrom("");
    AdmobHelper::moreGames();
    // The events were not cleared in between, so the throwing call still comes first; the
    // moreGames row expects "moreGames,moreGames".
    EXPECT_EQ(javaCalls(), std::string(c.method) + ",moreGames");
}

INSTANTIATE_TEST_SUITE_P(Operations, AdmobHelperJvm, ::testing::ValuesIn(kOps), ByName());

class AdmobHelperBareJvm : public JvmTest<kBare>, public ::testing::WithParamInterface<OpCase> {};

TEST_P(AdmobHelperBareJvm, MissingMethodLeavesOnlyTheLogLine) {
    const OpCase& c = GetParam();
    scale_view = 0.6f;
    events.clear();
    c.op();
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(named("bridge").size(), 1u);
    // A failed lookup still records its bridge event, with found false, so the attempt stays
    // visible.
    EXPECT_FALSE(named("bridge")[0].flag("found"));
    EXPECT_EQ(ownLines(logs()), expectedLines(c));
    EXPECT_FLOAT_EQ(scale_view, 0.6f);
    // The game goes on: the next operation runs normally.
    AdmobHelper::showVideo();
    EXPECT_TRUE(logged("showVideo"));
    EXPECT_FALSE(env->ExceptionCheck());
}

INSTANTIATE_TEST_SUITE_P(Operations, AdmobHelperBareJvm, ::testing::ValuesIn(kOps), ByName());

}  // namespace
