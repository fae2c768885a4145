// The Java activity through a real Java VM: engine::JniBridge on the JDK's JNI.
// On the desktop it starts a JVM inside the process whose class path holds the Java activity
// class; on a device the app's VM already runs, and the bridge would take it with
// JNI_GetCreatedJavaVMs and attach the calling thread instead of creating one.
// The JVM library is opened when the first bridge starts (the build's libjvm, else the one the
// loader finds), so a run that asks for no JVM never maps it; it stays loaded after.
// Limits: one JVM per process, and it cannot be started again once destroyed (a JNI rule);
// every call must come from the thread that started it (the game's main thread).
// After each call a pending Java exception is logged (class and message) and cleared, and a
// failed lookup clears its NoSuchMethodError or NoClassDefFoundError, so the next JNI call
// never runs with an exception pending.
#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Jni.h"

class JvmBridge : public engine::JniBridge {
public:
    // Starts the JVM with `classPath` and any further JVM options; null (logged, and why in
    // `error` when given) on failure.
    static std::unique_ptr<JvmBridge> start(const std::string& classPath,
                                            const std::vector<std::string>& options = {},
                                            std::string* error = nullptr);
    ~JvmBridge() override;
    JvmBridge(const JvmBridge&) = delete;
    JvmBridge& operator=(const JvmBridge&) = delete;

    JNIEnv* env() const { return env_; }
    // Whether the class (slash-separated) loads; else why not (the Java error), none pending.
    bool loadsClass(const char* classPath, std::string& error);

    bool getStaticMethodInfo(engine::JniMethodInfo& info, const char* classPath,
                             const char* methodName, const char* signature) override;
    void callStaticVoidMethod(engine::JniMethodInfo& info) override;
    float callStaticFloatMethod(engine::JniMethodInfo& info) override;
    void deleteLocalClassRef(engine::JniMethodInfo& info) override;

private:
    JvmBridge(JavaVM* vm, JNIEnv* env) : vm_(vm), env_(env) {}
    // Logs and clears a pending exception; true when there was one.
    bool clearException(const std::string& during);
    std::string describe(jthrowable error);
    const std::string& nameOf(const engine::JniMethodInfo& info) const;

    JavaVM* vm_;
    JNIEnv* env_;
    std::unordered_map<void*, std::string> methodNames_;  // method id -> "Class.name"
};
