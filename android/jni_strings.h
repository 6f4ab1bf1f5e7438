// UTF-8 texts of the game as new Java strings. Built from UTF-16, so any
// text (characters outside the BMP, stray bytes) makes a valid string; a
// malformed byte becomes U+FFFD.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace vz::jni {

std::u16string utf8ToUtf16(std::string_view utf8);

// A new local reference, or null (with no exception pending) if it fails.
jstring newString(JNIEnv* env, std::string_view utf8);

}  // namespace vz::jni
