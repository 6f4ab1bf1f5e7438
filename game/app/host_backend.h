// The one interface through which the game reaches the host application's
// Java part: static methods of the host activity class, named and typed as
// in the table below. Two back ends implement it: JNI on Android
// (android/jni_host_backend) and the runner's desktop host.
#pragma once

#include <string>
#include <vector>

struct HostMethod {
  const char* name;       // the static method of the host activity class
  const char* signature;  // its JNI signature
};

// Every host method the game calls.
namespace host_methods {
inline constexpr HostMethod kShowAd{"showAd", "()V"};
inline constexpr HostMethod kHideAd{"hideAd", "()V"};
inline constexpr HostMethod kLoadAdmob{"loadAdmob", "()V"};
inline constexpr HostMethod kLoadChartboost{"loadChartboost", "()V"};
inline constexpr HostMethod kIsAvailAd{"isAvailAd", "()V"};
inline constexpr HostMethod kSetValueForCheckScreen{"setValueForCheckScreen",
                                                    "(Ljava/lang/String;)V"};
inline constexpr HostMethod kShowMoreApps{"showMoreApps", "(Ljava/lang/String;)V"};
inline constexpr HostMethod kLoadApp{
    "loadApp",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethod kShareImageJNI{"ShareImageJNI", "()V"};
inline constexpr HostMethod kIsConnected{"isConnected", "()Z"};
}  // namespace host_methods

class HostBackend {
 public:
  virtual ~HostBackend() = default;
  // Calls a static void method with text arguments (one per String of the
  // signature). A method the host lacks makes it a no-op.
  virtual void callVoid(const HostMethod& method, const std::vector<std::string>& args) = 0;
  // Calls a static boolean method without arguments: true only if the host
  // answered true; false if it lacks the method.
  virtual bool callBool(const HostMethod& method) = 0;
};

// The platform installs its back end once at start (not owned; it must
// outlive its use, or be removed with nullptr first). None installed = every
// call is a no-op and every answer false.
void setHostBackend(HostBackend* backend);
HostBackend* hostBackend();
