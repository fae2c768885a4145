/*
 * Checks how DesktopActivity answers the bridge's static method calls. The tests take the same
 * steps as a caller: look a method up to fill a JniMethodInfo, call through it, then release its
 * class reference. Lookup has to match class, name and signature, and openClassRefs shows whether
 * the references were given back. Options passed at construction remove methods, set the scale
 * factor and supply the dialog and quit callbacks; the effects are seen in log lines, return
 * values and those callbacks.
 */
#include "desktop/DesktopActivity.h"

#include "ShellTestSupport.h"

using namespace shelltest;

namespace {

struct MethodCase {
    const char* name;
    const char* method;
    const char* signature;
    const char* logLine;  // what a void call says
};

class DesktopActivityTest : public ShellTest {
protected:
    bool lookUp(DesktopActivity& a, const char* method, const char* signature,
                const char* classPath = AppActivityClassName) {
        engine::JniMethodInfo info;
        const bool found = a.getStaticMethodInfo(info, classPath, method, signature);
        // Only a successful lookup is released; a failed one is expected to hold no reference,
        // which the openClassRefs check confirms.
        if (found) a.deleteLocalClassRef(info);
        return found;
    }
};

class DesktopActivityMethods : public DesktopActivityTest,
                               public ::testing::WithParamInterface<MethodCase> {};

TEST_P(DesktopActivityMethods, FoundOnlyByClassNameAndSignature) {
    const MethodCase& c = GetParam();
    EXPECT_TRUE(lookUp(activity, c.method, c.signature));
    // "()I" is the signature of no row, so this must fail for each method, the "()F" one included.
    EXPECT_FALSE(lookUp(activity, c.method, "()I"));
    EXPECT_FALSE(lookUp(activity, c.method, c.signature, "org/quillane/game/Other"));
    EXPECT_EQ(activity.openClassRefs(), 0);
}

TEST_P(DesktopActivityMethods, RemovedMethodsAreNotFound) {
    const MethodCase& c = GetParam();
    // Three uses of the removed list: the method's own name hides it, "all" hides it without
    // naming it, and an unrelated name leaves it available.
    DesktopActivity without{{.classPath = AppActivityClassName, .removed = {c.method}}};
    EXPECT_FALSE(lookUp(without, c.method, c.signature));
    DesktopActivity none{{.classPath = AppActivityClassName, .removed = {"all"}}};
    EXPECT_FALSE(lookUp(none, c.method, c.signature));
    DesktopActivity others{{.classPath = AppActivityClassName, .removed = {"someOtherMethod"}}};
    EXPECT_TRUE(lookUp(others, c.method, c.signature));
}

TEST_P(DesktopActivityMethods, CallSaysWhatADeviceWouldShow) {
    const MethodCase& c = GetParam();
    engine::JniMethodInfo info;
    ASSERT_TRUE(activity.getStaticMethodInfo(info, AppActivityClassName, c.method, c.signature));
    // The getScaleLevel row goes through the void call although its signature returns a float; its
    // expected line reports that mismatch instead of an action.
    activity.callStaticVoidMethod(info);
    activity.deleteLocalClassRef(info);
    EXPECT_TRUE(logged(c.logLine)) << c.logLine;
    EXPECT_EQ(activity.openClassRefs(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopActivityMethods,
    ::testing::Values(
        MethodCase{"getScaleLevel", "getScaleLevel", "()F",
                   "[activity] getScaleLevel is not a void method"},
        MethodCase{"showFullAd", "showFullAd", "()V", "[activity] full-screen advertisement shown"},
        MethodCase{"AppLovin_FullAd", "AppLovin_FullAd", "()V",
                   "[activity] AppLovin full-screen advertisement shown"},
        MethodCase{"showChartboost_FULLAD", "showChartboost_FULLAD", "()V",
                   "[activity] Chartboost full-screen advertisement shown"},
        MethodCase{"displayVideoAds", "displayVideoAds", "()V",
                   "[activity] video advertisement shown"},
        MethodCase{"moreGames", "moreGames", "()V",
                   "[activity] the maker's other games page opened"},
        MethodCase{"game1_link", "game1_link", "()V",
                   "[activity] store page of promoted game 1 opened"},
        MethodCase{"game5_link", "game5_link", "()V",
                   "[activity] store page of promoted game 5 opened"},
        MethodCase{"rateUs", "rateUs", "()V", "[activity] store rating page opened"},
        MethodCase{"shareApp", "shareApp", "()V", "[activity] share sheet for the app opened"},
        MethodCase{"shareFb", "shareFb", "()V", "[activity] Facebook share of the photo opened"},
        MethodCase{"shareTwitter", "shareTwitter", "()V",
                   "[activity] Twitter share of the photo opened"},
        MethodCase{"extiDialog", "extiDialog", "()V", "[activity] exit dialog shown"}),
    ByName());

TEST_F(DesktopActivityTest, ScaleLevelAnswersTheStartUpFactor) {
    DesktopActivity banner{{.classPath = AppActivityClassName, .scaleLevel = 0.85f}};
    engine::JniMethodInfo info;
    ASSERT_TRUE(banner.getStaticMethodInfo(info, AppActivityClassName, "getScaleLevel", "()F"));
    EXPECT_FLOAT_EQ(banner.callStaticFloatMethod(info), 0.85f);
    banner.setScaleLevel(0.6f);
    // The same info serves both calls, so the factor must be read at call time and not fixed at
    // lookup: 0.85 first, 0.6 after the setter.
    EXPECT_FLOAT_EQ(banner.callStaticFloatMethod(info), 0.6f);
    banner.deleteLocalClassRef(info);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_FLOAT_EQ(DesktopActivity({.classPath = AppActivityClassName}).scaleLevel(), 1.0f);
}

struct DialogCase {
    const char* name;
    bool hasDialog;
    bool answer;
    bool quits;
};

class DesktopActivityDialog : public DesktopActivityTest,
                              public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DesktopActivityDialog, ExitDialogQuitsOnlyOnYes) {
    const DialogCase& c = GetParam();
    bool quit = false;
    std::string question;
    // The callbacks capture quit and question by reference, so both are declared before the
    // activity and outlive it.
    DesktopActivityOptions options{.classPath = AppActivityClassName, .quit = [&] { quit = true; }};
    // Without a dialog askYesNo stays an empty std::function; the activity must then neither ask
    // nor quit.
    if (c.hasDialog)
        options.askYesNo = [&](const std::string& q) {
            question = q;
            return c.answer;
        };
    DesktopActivity a(std::move(options));
    engine::JniMethodInfo info;
    // Lookup goes by exact name, so this spelling has to stay the same here, in the method table
    // and in what AdmobHelper sends.
    ASSERT_TRUE(a.getStaticMethodInfo(info, AppActivityClassName, "extiDialog", "()V"));
    a.callStaticVoidMethod(info);
    a.deleteLocalClassRef(info);
    EXPECT_EQ(quit, c.quits);
    // The text is filled only by the callback, so it tells whether the user was asked, whatever
    // the answer.
    EXPECT_EQ(question.empty(), !c.hasDialog);
}

INSTANTIATE_TEST_SUITE_P(Answers, DesktopActivityDialog,
                         ::testing::Values(DialogCase{"yes", true, true, true},
                                           DialogCase{"no", true, false, false},
                                           DialogCase{"no_dialog", false, false, false}),
                         ByName());

struct ListCase {
    const char* name;
    const char* text;
    // Being a set, it makes the comparison ignore the order of names in the text.
    std::set<std::string> methods;
};

class DesktopActivityList : public DesktopActivityTest,
                            public ::testing::WithParamInterface<ListCase> {};

TEST_P(DesktopActivityList, CommaSeparatedMethodNames) {
    EXPECT_EQ(DesktopActivity::methodList(GetParam().text), GetParam().methods);
}

// ",getScaleLevel,," splits into one name and three empty pieces, and the empty ones must be
// dropped. "all" comes back as an ordinary entry; its special effect shows only at lookup.
INSTANTIATE_TEST_SUITE_P(
    Lists, DesktopActivityList,
    ::testing::Values(ListCase{"empty", "", {}}, ListCase{"one", "moreGames", {"moreGames"}},
                      ListCase{"several", "shareFb,rateUs", {"rateUs", "shareFb"}},
                      ListCase{"stray_commas", ",getScaleLevel,,", {"getScaleLevel"}},
                      ListCase{"all", "all", {"all"}}),
    ByName());

}  // namespace
