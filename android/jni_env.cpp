/*
 * Keeps the process's Java VM pointer and gives the calling thread its JNIEnv, attaching the
 * thread when the VM does not know it yet. init() has to run first: env() answers null until the
 * VM is stored, and findClass() can fall back on the host's class loader only once init() has kept
 * it. A thread-local flag set by env() makes a thread attached here detach as it ends.
 */
#include "android/jni_env.h"

#include <algorithm>

#include "engine/base/log.h"

namespace vz::jni {
namespace {

// Set once in JNI_OnLoad, before any other thread can use the library.
JavaVM* gVm = nullptr;
jobject gHostClassLoader = nullptr;  // global reference
// Looked up before the loader is kept, so a non-null gHostClassLoader means this ID is valid too.
jmethodID gLoadClass = nullptr;

// Detaches a thread that this library attached, when the thread ends.
struct ThreadDetacher {
  // Stays false on threads the VM already knew, such as Java's own, which must not be detached
  // from here.
  bool attached = false;
  ~ThreadDetacher() {
    if (attached && gVm) gVm->DetachCurrentThread();
  }
};
thread_local ThreadDetacher tDetacher;

jint attach(JNIEnv** env) {
#ifdef __ANDROID__
  return gVm->AttachCurrentThread(env, nullptr);
#else
  return gVm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

}  // namespace

bool clearException(JNIEnv* env, const char* context) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  log("jni: Java exception in %s (cleared)", context);
  return true;
}

void init(JavaVM* vm, const std::string& hostClassPath) {
  gVm = vm;
  JNIEnv* e = env();
  if (!e) return;
  jclass host = e->FindClass(hostClassPath.c_str());
  if (!host) {
    clearException(e, "looking up the host class at load");
    return;
  }
  jclass classClass = e->GetObjectClass(host);
  jmethodID getLoader = e->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  jobject loader = getLoader ? e->CallObjectMethod(host, getLoader) : nullptr;
  if (!clearException(e, "asking the host class for its loader") && loader) {
    jclass loaderClass = e->GetObjectClass(loader);
    gLoadClass = e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // The local reference ends with the native call that made it; the global one serves later
    // calls on other threads.
    if (gLoadClass) gHostClassLoader = e->NewGlobalRef(loader);
    clearException(e, "keeping the host class loader");
    e->DeleteLocalRef(loaderClass);
  }
  if (loader) e->DeleteLocalRef(loader);
  e->DeleteLocalRef(classClass);
  e->DeleteLocalRef(host);
}

JNIEnv* env() {
  if (!gVm) return nullptr;
  JNIEnv* e = nullptr;
  jint rc = gVm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
  if (rc == JNI_OK) return e;
  if (rc != JNI_EDETACHED || attach(&e) != JNI_OK) {
    log("jni: cannot attach this thread to the Java VM");
    return nullptr;
  }
  tDetacher.attached = true;
  return e;
}

jclass findClass(JNIEnv* e, const std::string& classPath) {
  jclass found = e->FindClass(classPath.c_str());
  if (found) return found;
  // The failed lookup leaves an exception pending, and the calls below may not run with one.
  e->ExceptionClear();
  if (!gHostClassLoader) return nullptr;
  std::string dotted = classPath;
  // loadClass takes dotted names: "com/example/Main" becomes "com.example.Main".
  std::replace(dotted.begin(), dotted.end(), '/', '.');
  jstring name = e->NewStringUTF(dotted.c_str());
  if (!name) {
    e->ExceptionClear();
    return nullptr;
  }
  jobject loaded = e->CallObjectMethod(gHostClassLoader, gLoadClass, name);
  e->DeleteLocalRef(name);
  if (e->ExceptionCheck()) {
    e->ExceptionClear();
    return nullptr;
  }
  return static_cast<jclass>(loaded);
}

}  // namespace vz::jni
