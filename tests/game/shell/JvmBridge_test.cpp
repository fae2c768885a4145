/*
 * Runs the JNI bridge against a real Java VM and checks how lookups, calls and Java exceptions
 * come back to C++. A call takes three steps: getStaticMethodInfo fills a JniMethodInfo, a
 * callStatic method uses it and reports through its threw flag, and deleteLocalClassRef gives the
 * class reference back. The fixtures ask for the recording activity, so these suites skip under
 * the bare one, and its reset before each test keeps calls and answers from leaking between them.
 */
#include "jvm/JvmBridge.h"

#include "JvmTestSupport.h"

using namespace shelltest;

namespace {

struct LookupCase {
    const char* name;
    const char* classPath;
    const char* method;
    const char* signature;
    bool found;
};

class JvmBridgeLookup : public JvmTest<kRecording>,
                        public ::testing::WithParamInterface<LookupCase> {};

TEST_P(JvmBridgeLookup, FailedLookupsLeaveNoExceptionPending) {
    const LookupCase& c = GetParam();
    engine::JniMethodInfo info;
    EXPECT_EQ(jvm->getStaticMethodInfo(info, c.classPath, c.method, c.signature), c.found);
    // A failed FindClass or GetStaticMethodID raises a Java exception, and most JNI calls are not
    // allowed while one is pending, so the lookup has to clear it before it returns false.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(info.classID != nullptr, c.found);
    EXPECT_EQ(info.methodID != nullptr, c.found);
    if (c.found) {
        EXPECT_EQ(info.env, env);
        jvm->deleteLocalClassRef(info);
        EXPECT_EQ(info.classID, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, JvmBridgeLookup,
    ::testing::Values(
        LookupCase{"void_method", AppActivityClassName, "moreGames", "()V", true},
        LookupCase{"float_method", AppActivityClassName, "getScaleLevel", "()F", true},
        LookupCase{"missing_method", AppActivityClassName, "noSuchMethod", "()V", false},
        LookupCase{"wrong_signature", AppActivityClassName, "getScaleLevel", "()I", false},
        LookupCase{"missing_class", "org/quillane/game/NoActivity", "moreGames", "()V", false},
        LookupCase{"dotted_class_path", "org.quillane.game.AppActivity", "moreGames", "()V",
                   false}),
    ByName());

class JvmBridgeTest : public JvmTest<kRecording> {};

TEST_F(JvmBridgeTest, FloatCallAnswersWhatJavaReturns) {
    setScaleLevel(0.625f);
    engine::JniMethodInfo info;
    ASSERT_TRUE(jvm->getStaticMethodInfo(info, AppActivityClassName, "getScaleLevel", "()F"));
    EXPECT_FLOAT_EQ(jvm->callStaticFloatMethod(info), 0.625f);
    EXPECT_FALSE(info.threw);
    jvm->deleteLocalClassRef(info);
}

TEST_F(JvmBridgeTest, ExceptionIsLoggedWithClassAndMessageAndCleared) {
    throwFrom("shareApp");
    engine::JniMethodInfo info;
    ASSERT_TRUE(jvm->getStaticMethodInfo(info, AppActivityClassName, "shareApp", "()V"));
    jvm->callStaticVoidMethod(info);
    EXPECT_TRUE(info.threw);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(
        logged("[jvm] org/quillane/game/AppActivity.shareApp threw "
               "java.lang.IllegalStateException: shareApp failed"));
    // The class reference goes back before info is filled again, since the next lookup overwrites
    // the handle.
    jvm->deleteLocalClassRef(info);
    // The environment is usable at once.
    ASSERT_TRUE(jvm->getStaticMethodInfo(info, AppActivityClassName, "rateUs", "()V"));
    jvm->callStaticVoidMethod(info);
    EXPECT_FALSE(info.threw);
    jvm->deleteLocalClassRef(info);
    EXPECT_EQ(javaCalls(), "shareApp,rateUs");
}

}  // namespace
