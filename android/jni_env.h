// The Java VM the library was loaded into, and a JNIEnv for the calling
// thread (attached on first use and detached when the thread ends).
#pragma once

#include <jni.h>

#include <string>

namespace vz::jni {

// Called from JNI_OnLoad: keeps the VM and, when the host class can be found
// from the loading thread, the class loader that loaded it (threads attached
// later only see the system class loader).
void init(JavaVM* vm, const std::string& hostClassPath);

// Null when no VM is known or the thread cannot be attached.
JNIEnv* env();

// Looks a class up by its slash-separated path, also through the host's class
// loader. Returns a local reference or null, with no Java exception pending.
jclass findClass(JNIEnv* env, const std::string& classPath);

// Clears a pending Java exception; true if there was one (it is logged).
bool clearException(JNIEnv* env, const char* context);

}  // namespace vz::jni
