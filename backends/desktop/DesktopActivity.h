// A desktop stand-in for the app's Java activity: engine::JniBridge answered from a table of
// the activity's static methods written in C++. Lookups match the class path, the method name
// and the JNI signature exactly. "getScaleLevel" answers the banner factor given at start-up,
// "extiDialog" asks the player through a hook and quits through another on yes, and the
// advertisement, share, rate and link methods log what a device would show. Chosen methods
// can be removed, so that the game's lookup-failure path can be played.
// Limits: no user interface of its own (the hooks are the window's business), no threads.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/Jni.h"

struct DesktopActivityOptions {
    std::string classPath;          // the game's activity class path
    float scaleLevel = 1.0f;        // 1.0: no banner
    std::set<std::string> removed;  // method names; "all" removes every method
    std::function<bool(const std::string& question)> askYesNo;  // none: the player stays
    std::function<void()> quit;
};

class DesktopActivity : public engine::JniBridge {
public:
    explicit DesktopActivity(DesktopActivityOptions options);

    // "a,b,c" into a set of method names (for a command-line option).
    static std::set<std::string> methodList(std::string_view commaSeparated);

    void setScaleLevel(float level) { options_.scaleLevel = level; }
    float scaleLevel() const { return options_.scaleLevel; }
    // Local class references handed out and not yet released.
    int openClassRefs() const { return openRefs_; }

    bool getStaticMethodInfo(engine::JniMethodInfo& info, const char* classPath,
                             const char* methodName, const char* signature) override;
    void callStaticVoidMethod(engine::JniMethodInfo& info) override;
    float callStaticFloatMethod(engine::JniMethodInfo& info) override;
    void deleteLocalClassRef(engine::JniMethodInfo& info) override;

private:
    bool isRemoved(std::string_view method) const;

    DesktopActivityOptions options_;
    int openRefs_ = 0;
};
