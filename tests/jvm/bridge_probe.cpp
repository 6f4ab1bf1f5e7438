// Test-only JNI library for the bridge test. It links against the native
// library itself, so every call below reaches the library's own state.
#include <jni.h>

#include <string>
#include <thread>

#include "engine/base/main_thread.h"
#include "engine/base/trace.h"
#include "engine/platform/settings.h"
#include "engine/scene/director.h"
#include "game/app/admob_helper.h"
#include "game/app/globals.h"

namespace {

// Nothing empties it, so a reader gets every message box since the library was loaded, one JSON
// event to a line. It has no lock, which is why the thread rule matters.
std::string messageBoxLines;  // main (Java) thread only

// Plain function pointers suffice because the lambdas in the table capture nothing. All take the
// argument, used or not, so that one call form fits every entry.
struct HostOp {
  const char* name;
  void (*run)(const std::string& arg);
};
// The names are the ones the Java side passes to call and callOnNewThread. showMoreAppsUnicode
// ignores its argument and sends fixed bytes instead: a two-byte character, a four-byte one and a
// byte that is never valid in UTF-8, so the bridge's string conversion meets all three.
const HostOp kHostOps[] = {
    {"showAd", [](const std::string&) { AdmobHelper::showAd(); }},
    {"hideAd", [](const std::string&) { AdmobHelper::hideAd(); }},
    {"loadAdmob", [](const std::string&) { AdmobHelper::loadAdmob(); }},
    {"loadChartBoost", [](const std::string&) { AdmobHelper::loadChartBoost(); }},
    {"isAvailAd", [](const std::string&) { AdmobHelper::isAvailAd(); }},
    {"setValueForCheckScreen",
     [](const std::string& arg) { AdmobHelper::setValueForCheckScreen(arg); }},
    {"showMoreApps", [](const std::string& arg) { AdmobHelper::showMoreApps(arg); }},
    {"showMoreAppsUnicode",
     [](const std::string&) { AdmobHelper::showMoreApps("caf\xc3\xa9 \xf0\x9f\x98\x80 \xff"); }},
    {"ShareImageJNI", [](const std::string&) { AdmobHelper::ShareImageJNI(); }},
};

// Copies the characters so that the JVM's buffer can be released before returning. A null string
// gives an empty one, and so does a failed GetStringUTFChars.
std::string text(JNIEnv* env, jstring s) {
  if (!s) return "";
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(s, chars);
  return out;
}

// A name that is not in the table runs nothing and reports nothing, so a new operation needs its
// entry above before Java can call it.
void runOp(const std::string& op, const std::string& arg) {
  for (const HostOp& hostOp : kHostOps) {
    if (op == hostOp.name) hostOp.run(arg);
  }
}

}  // namespace

extern "C" {

// The JVM calls this while loading the library, so the listener is in place before any probe
// method can run. It stays for the life of the process, and its id is not kept.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
  vz::trace::addListener([](const vz::trace::Event& e) {
    if (e.ev == "message_box") messageBoxLines += e.json + "\n";
  });
  return JNI_VERSION_1_6;
}

// Runs the queued work on the calling thread, so the Java test decides when it happens.
JNIEXPORT void JNICALL Java_org_vizedavere_bridgetest_Probe_drainMainThread(JNIEnv*, jclass) {
  vz::MainThreadQueue::drain();
}

JNIEXPORT jboolean JNICALL Java_org_vizedavere_bridgetest_Probe_isAvail(JNIEnv*, jclass) {
  return isAvail ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_vizedavere_bridgetest_Probe_isBannerShow(JNIEnv*, jclass) {
  return IsBannerShow ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_vizedavere_bridgetest_Probe_settingBool(JNIEnv* env, jclass,
                                                                            jstring key) {
  return vz::Settings::shared().getBool(text(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_org_vizedavere_bridgetest_Probe_messageBoxes(JNIEnv* env, jclass) {
  return env->NewStringUTF(messageBoxLines.c_str());
}

JNIEXPORT jboolean JNICALL Java_org_vizedavere_bridgetest_Probe_shouldEnd(JNIEnv*, jclass) {
  return vz::Director::shared().shouldEnd() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_vizedavere_bridgetest_Probe_call(JNIEnv* env, jclass, jstring op,
                                                                 jstring arg) {
  runOp(text(env, op), text(env, arg));
}

JNIEXPORT void JNICALL Java_org_vizedavere_bridgetest_Probe_callOnNewThread(JNIEnv* env, jclass,
                                                                            jstring op,
                                                                            jstring arg) {
  // Both strings are converted here, on the Java thread, because a JNIEnv and its local references
  // are valid only on their own thread. The worker gets copies and starts out unattached to the
  // JVM.
  std::thread worker(runOp, text(env, op), text(env, arg));
  // Waiting here means the operation has returned before Java looks at its effects; work it queued
  // for the main thread still needs a drain.
  worker.join();
}

JNIEXPORT jboolean JNICALL Java_org_vizedavere_bridgetest_Probe_isConnected(JNIEnv*, jclass) {
  return AdmobHelper::isInternetConnected() ? JNI_TRUE : JNI_FALSE;
}

// The new class path stays in the global until the next call, so it also affects later tests in
// the same process.
JNIEXPORT void JNICALL Java_org_vizedavere_bridgetest_Probe_setHostClass(JNIEnv* env, jclass,
                                                                         jstring classPath) {
  AppActivityClassName = text(env, classPath);
}

}  // extern "C"
