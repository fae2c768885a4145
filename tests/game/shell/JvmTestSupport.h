// The one Java VM of a test process, started on first use, so that listing the tests never
// starts it. The build says which Java activity its class path holds (QUILLANE_ACTIVITY_KIND):
// "recording" (records its calls, answers a set factor, throws on request) or "bare" (has none
// of the game's methods); the suites written for the other one skip.
#pragma once

#include <memory>
#include <string>

#include "ShellTestSupport.h"
#include "jvm/JvmBridge.h"

namespace shelltest {

inline std::string activityKind() {
    return QUILLANE_ACTIVITY_KIND;
}

inline JvmBridge* testJvm() {
    static const std::unique_ptr<JvmBridge> jvm =
        JvmBridge::start(QUILLANE_ACTIVITY_CLASSES, {"-Xcheck:jni"});
    return jvm.get();
}

template <const char* Kind>
class JvmTest : public ShellTest {
protected:
    void SetUp() override {
        if (activityKind() != Kind) GTEST_SKIP() << "needs the " << Kind << " activity";
        jvm = testJvm();
        ASSERT_NE(jvm, nullptr);
        env = jvm->env();
        engine::setJniBridge(jvm);
        if (activityKind() == "recording") callJava("reset", "()V");
    }

    // Calls a static method of the activity from the test's side.
    void callJava(const char* method, const char* signature, jvalue arg = {}) {
        jclass cls = env->FindClass(AppActivityClassName);
        ASSERT_NE(cls, nullptr);
        jmethodID id = env->GetStaticMethodID(cls, method, signature);
        ASSERT_NE(id, nullptr) << method;
        env->CallStaticVoidMethodA(cls, id, &arg);
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(cls);
    }
    void setScaleLevel(float level) {
        jvalue v;
        v.f = level;
        callJava("setScaleLevel", "(F)V", v);
    }
    void throwFrom(const char* method) {
        jvalue v;
        v.l = env->NewStringUTF(method);
        callJava("throwFrom", "(Ljava/lang/String;)V", v);
        env->DeleteLocalRef(v.l);
    }
    // The methods the activity received, in order, comma separated.
    std::string javaCalls() {
        jclass cls = env->FindClass(AppActivityClassName);
        jmethodID id = env->GetStaticMethodID(cls, "calls", "()Ljava/lang/String;");
        auto s = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
        EXPECT_FALSE(env->ExceptionCheck());
        const char* chars = env->GetStringUTFChars(s, nullptr);
        std::string out = chars;
        env->ReleaseStringUTFChars(s, chars);
        env->DeleteLocalRef(s);
        env->DeleteLocalRef(cls);
        return out;
    }

    JvmBridge* jvm = nullptr;
    JNIEnv* env = nullptr;
};

inline constexpr char kRecording[] = "recording";
inline constexpr char kBare[] = "bare";

}  // namespace shelltest
