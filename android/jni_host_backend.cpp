/*
 * Turns a host call into a static Java method call. StaticMethod gathers the thread's JNIEnv, the
 * class and the method ID, and both call methods go on only when found() holds. It keeps the class
 * reference until the call is over and releases it on every return path.
 */
#include "android/jni_host_backend.h"

#include "android/jni_env.h"
#include "android/jni_strings.h"
#include "engine/base/log.h"
#include "game/app/globals.h"

namespace vz::jni {
namespace {

// A host class and one of its static methods, looked up for one call.
struct StaticMethod {
  JNIEnv* env = nullptr;
  jclass cls = nullptr;
  jmethodID id = nullptr;

  explicit StaticMethod(const HostMethod& method) {
    env = jni::env();
    if (!env) return;
    cls = findClass(env, AppActivityClassName);
    if (cls) id = env->GetStaticMethodID(cls, method.name, method.signature);
    // A missing class ends here too, as id is then still null.
    if (!id) {
      env->ExceptionClear();
      log("jni: host method %s%s not found on %s", method.name, method.signature,
          AppActivityClassName.c_str());
    }
  }
  ~StaticMethod() {
    if (cls) env->DeleteLocalRef(cls);
  }
  StaticMethod(const StaticMethod&) = delete;
  StaticMethod& operator=(const StaticMethod&) = delete;

  bool found() const { return id != nullptr; }
};

}  // namespace

void JniHostBackend::callVoid(const HostMethod& method, const std::vector<std::string>& args) {
  StaticMethod target(method);
  if (!target.found()) return;
  JNIEnv* env = target.env;
  // Value-initialised, so an entry whose text could not be made stays null and the release loop
  // can skip it.
  std::vector<jvalue> values(args.size());
  bool complete = true;
  for (size_t i = 0; i < args.size(); ++i) {
    values[i].l = newString(env, args[i]);
    complete = complete && values[i].l;
  }
  if (complete) {
    env->CallStaticVoidMethodA(target.cls, target.id, values.data());
    clearException(env, method.name);
  } else {
    log("jni: cannot make the texts for %s", method.name);
  }
  // An attached native thread has no return to Java that would free these, so they would pile up
  // until it detaches.
  for (jvalue& v : values) {
    if (v.l) env->DeleteLocalRef(v.l);
  }
}

bool JniHostBackend::callBool(const HostMethod& method) {
  StaticMethod target(method);
  if (!target.found()) return false;
  jboolean answer = target.env->CallStaticBooleanMethod(target.cls, target.id);
  // Checked before the answer is used, since a call that threw has no meaningful result.
  if (clearException(target.env, method.name)) return false;
  return answer == JNI_TRUE;
}

}  // namespace vz::jni
