// engine::JniBridge on a real Java VM; see the header for how the VM is found and its limits.
#include "jvm/JvmBridge.h"

#include <dlfcn.h>

#include "engine/Log.h"

#ifndef QUILLANE_LIBJVM
// Maps the engine's JNI calls onto a Java VM started inside the process. start opens the VM
// library, creates the VM and hands its pointers to a bridge, whose destructor destroys the VM. A
// lookup yields a local class reference and a method id, the call methods use both, and
// deleteLocalClassRef gives the reference back. Few JNI functions may be called while an exception
// is pending, so lookups and calls clear it before they return; the calls also report it in
// info.threw.
#define QUILLANE_LIBJVM "libjvm.so"
#endif

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

// JNI_CreateJavaVM from the JVM library, opened on the first call and never closed (a JVM
// cannot be unloaded); null with `error` when there is none.
CreateJavaVM createJavaVM(std::string& error) {
    // Set only on success, so after a failed search the next call tries again.
    static CreateJavaVM create = nullptr;
    if (create != nullptr) return create;
    void* library = nullptr;
    // The build's choice goes first, then the plain name, which the loader searches for. A failure
    // of the first name stays in error even when the second opens, so only a null result means
    // failure.
    for (const char* name : {QUILLANE_LIBJVM, "libjvm.so"}) {
        if ((library = dlopen(name, RTLD_NOW | RTLD_GLOBAL)) != nullptr) break;
        const char* why = dlerror();
        error = std::string("cannot open the Java VM library: ") + (why ? why : name);
    }
    if (library == nullptr) return nullptr;
    create = reinterpret_cast<CreateJavaVM>(dlsym(library, "JNI_CreateJavaVM"));
    if (create == nullptr) error = "the Java VM library has no JNI_CreateJavaVM";
    return create;
}

std::string text(JNIEnv* env, jstring s) {
    // A Java exception without a message arrives here as a null string, and so is logged as
    // "null".
    if (s == nullptr) return "null";
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars != nullptr ? chars : "?";
    if (chars != nullptr) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Calls a no-argument String method of `object`; "?" if that fails too.
std::string callString(JNIEnv* env, jobject object, const char* owner, const char* method) {
    // Each step runs only if the one before gave a result, so a failed class or method lookup
    // falls through to the exception check instead of calling with a null id.
    jclass cls = env->FindClass(owner);
    jmethodID id = cls != nullptr ? env->GetMethodID(cls, method, "()Ljava/lang/String;") : nullptr;
    auto result = id != nullptr ? static_cast<jstring>(env->CallObjectMethod(object, id)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (cls != nullptr) env->DeleteLocalRef(cls);
        return "?";
    }
    std::string out = text(env, result);
    if (result != nullptr) env->DeleteLocalRef(result);
    if (cls != nullptr) env->DeleteLocalRef(cls);
    return out;
}

}  // namespace

std::unique_ptr<JvmBridge> JvmBridge::start(const std::string& classPath,
                                            const std::vector<std::string>& options,
                                            std::string* error) {
    std::string why;
    const CreateJavaVM create = createJavaVM(why);
    if (create == nullptr) {
        engine::log("[jvm] %s", why.c_str());
        if (error) *error = why;
        return nullptr;
    }
    // The JavaVMOption entries point into these strings, so the vector must stay unchanged until
    // create returns. -Xrs keeps the VM from taking over signals such as SIGINT and SIGTERM from
    // the host process.
    std::vector<std::string> all{"-Djava.class.path=" + classPath, "-Xrs"};
    all.insert(all.end(), options.begin(), options.end());
    std::vector<JavaVMOption> jvmOptions(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        jvmOptions[i].optionString = const_cast<char*>(all[i].c_str());
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(jvmOptions.size());
    args.options = jvmOptions.data();
    // An option the VM does not know makes the start fail instead of being ignored.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    void* env = nullptr;
    const jint rc = create(&vm, &env, &args);
    if (rc != JNI_OK) {
        why = "cannot start a Java VM (error " + std::to_string(rc) + ")";
        engine::log("[jvm] %s", why.c_str());
        if (error) *error = why;
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<JvmBridge>(new JvmBridge(vm, static_cast<JNIEnv*>(env)));
}

JvmBridge::~JvmBridge() {
    // Waits until no other non-daemon Java thread is left, so one still running holds up the
    // destructor.
    vm_->DestroyJavaVM();
}

bool JvmBridge::loadsClass(const char* classPath, std::string& error) {
    jclass cls = env_->FindClass(classPath);
    if (cls != nullptr) {
        env_->DeleteLocalRef(cls);
        return true;
    }
    jthrowable thrown = env_->ExceptionOccurred();
    // Cleared before describe, which makes JNI calls of its own; the local reference keeps the
    // throwable reachable.
    env_->ExceptionClear();
    error = thrown != nullptr ? describe(thrown) : "not found";
    if (thrown != nullptr) env_->DeleteLocalRef(thrown);
    return false;
}

bool JvmBridge::getStaticMethodInfo(engine::JniMethodInfo& info, const char* classPath,
                                    const char* methodName, const char* signature) {
    info = {};
    jclass cls = env_->FindClass(classPath);
    if (cls == nullptr) {
        clearException(std::string("lookup of class ") + classPath);
        return false;
    }
    jmethodID id = env_->GetStaticMethodID(cls, methodName, signature);
    if (id == nullptr) {
        clearException(std::string("lookup of ") + classPath + "." + methodName + signature);
        // info is still empty on this path, so the caller would have no reference to release.
        env_->DeleteLocalRef(cls);
        return false;
    }
    // Kept so that nameOf can name the method in later log lines; looking the same method up again
    // leaves the entry as it is.
    methodNames_.try_emplace(id, std::string(classPath) + "." + methodName);
    info.env = env_;
    // The caller now owns this local reference. On a thread that does not return into Java nothing
    // else frees it, so it lasts until deleteLocalClassRef.
    info.classID = cls;
    info.methodID = id;
    return true;
}

// Needs an info from a successful lookup that has not been released yet, since class and id go to
// JNI as they are.
void JvmBridge::callStaticVoidMethod(engine::JniMethodInfo& info) {
    env_->CallStaticVoidMethod(static_cast<jclass>(info.classID),
                               static_cast<jmethodID>(info.methodID));
    info.threw = clearException(nameOf(info));
}

float JvmBridge::callStaticFloatMethod(engine::JniMethodInfo& info) {
    const jfloat value = env_->CallStaticFloatMethod(static_cast<jclass>(info.classID),
                                                     static_cast<jmethodID>(info.methodID));
    info.threw = clearException(nameOf(info));
    // The value of a call that threw is undefined, so it is replaced by 0.
    return info.threw ? 0.0f : value;
}

void JvmBridge::deleteLocalClassRef(engine::JniMethodInfo& info) {
    if (info.classID != nullptr) env_->DeleteLocalRef(static_cast<jclass>(info.classID));
    info.classID = nullptr;
}

bool JvmBridge::clearException(const std::string& during) {
    // Fetched before the clear, which would otherwise lose the throwable that describe needs.
    jthrowable error = env_->ExceptionOccurred();
    if (error == nullptr) return false;
    env_->ExceptionClear();
    engine::log("[jvm] %s threw %s", during.c_str(), describe(error).c_str());
    env_->DeleteLocalRef(error);
    return true;
}

// Gives text such as "java.lang.IllegalStateException: no view". No exception may be pending on
// entry.
std::string JvmBridge::describe(jthrowable error) {
    jclass cls = env_->GetObjectClass(error);
    const std::string name = callString(env_, cls, "java/lang/Class", "getName");
    env_->DeleteLocalRef(cls);
    return name + ": " + callString(env_, error, "java/lang/Throwable", "getMessage");
}

const std::string& JvmBridge::nameOf(const engine::JniMethodInfo& info) const {
    // Static because a reference to it is returned. References into the map stay valid as well,
    // since entries are not erased and rehashing does not move them.
    static const std::string unknown = "a static method";
    const auto it = methodNames_.find(info.methodID);
    return it != methodNames_.end() ? it->second : unknown;
}
