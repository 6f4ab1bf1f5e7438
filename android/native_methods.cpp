// The library's JNI entry points: JNI_OnLoad, and the native methods that the
// host declares on its activity class and its feedback class. The exported
// names follow the JNI naming rule for the configured class paths
// (VZ_JNI_HOST_PREFIX / VZ_JNI_FEEDBACK_PREFIX, made by android/CMakeLists.txt).
#include <jni.h>

#include "android/jni_env.h"
#include "android/jni_host_backend.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "game/app/globals.h"
#include "game/app/host_callbacks.h"

// The game's start-up hook; referenced weakly so the bridge loads (and can
// be tested) even in a build whose game does not define it.
__attribute__((weak)) void vzNativeInit();

#define VZ_JNI_JOIN2(prefix, name) prefix##_##name
#define VZ_JNI_JOIN(prefix, name) VZ_JNI_JOIN2(prefix, name)
#define VZ_HOST_NATIVE(name) \
  JNIEXPORT void JNICALL VZ_JNI_JOIN(VZ_JNI_HOST_PREFIX, name)(JNIEnv*, jobject)
#define VZ_FEEDBACK_NATIVE(name) \
  JNIEXPORT void JNICALL VZ_JNI_JOIN(VZ_JNI_FEEDBACK_PREFIX, name)(JNIEnv*, jobject)

namespace {
vz::jni::JniHostBackend& jniBackend() {
  static vz::jni::JniHostBackend backend;
  return backend;
}
}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  vz::jni::init(vm, AppActivityClassName);
  setHostBackend(&jniBackend());
  if (vzNativeInit) {
    vzNativeInit();
  } else {
    vz::log("jni: this build has no game start-up hook");
  }
  return JNI_VERSION_1_6;
}

VZ_HOST_NATIVE(initGameViaNative) { host_callbacks::initGameViaNative(); }
VZ_HOST_NATIVE(AvailAd) { host_callbacks::AvailAd(); }
VZ_HOST_NATIVE(NotAvailAd) { host_callbacks::NotAvailAd(); }
VZ_HOST_NATIVE(ShowBannerAd) { host_callbacks::ShowBannerAd(); }
VZ_HOST_NATIVE(HideBannerAd) { host_callbacks::HideBannerAd(); }
VZ_HOST_NATIVE(myCppFunction) { host_callbacks::myCppFunction(); }
VZ_HOST_NATIVE(myInternetMessage) { host_callbacks::myInternetMessage(); }
VZ_FEEDBACK_NATIVE(endGame) { host_callbacks::endGame(); }

}  // extern "C"
