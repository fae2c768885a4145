// Static calls into the app's Java activity, in the shape of JNI: look a static method up by
// slash-separated class path, name and signature; call it; release the local class reference.
// A backend installs the implementation at start-up (a real JVM, or a desktop stand-in).
#pragma once

namespace engine {

struct JniMethodInfo {
    void* env = nullptr;      // JNIEnv*, or the stand-in's context
    void* classID = nullptr;  // local class reference
    void* methodID = nullptr;
    bool threw = false;  // set by a call whose Java exception was logged and cleared
};

class JniBridge {
public:
    virtual ~JniBridge() = default;
    // True when found. A failed lookup leaves no Java exception pending.
    virtual bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath,
                                     const char* methodName, const char* signature) = 0;
    // A Java exception thrown by the method is logged and cleared before these return, and
    // info.threw is set (a float call then answers 0, which means nothing).
    virtual void callStaticVoidMethod(JniMethodInfo& info) = 0;
    virtual float callStaticFloatMethod(JniMethodInfo& info) = 0;
    virtual void deleteLocalClassRef(JniMethodInfo& info) = 0;
};

// The installed bridge, or null (every lookup then fails).
JniBridge* jniBridge();
void setJniBridge(JniBridge* bridge);

}  // namespace engine
