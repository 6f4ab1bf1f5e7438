/*
 * Decodes UTF-8 one code point at a time and re-encodes it as UTF-16, which newString() hands to
 * Java with an explicit length, so embedded zero characters survive.
 */
#include "android/jni_strings.h"

namespace vz::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances past it; malformed input
// yields U+FFFD and skips one byte.
char32_t decodeOne(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || i + length > s.size()) {
    ++i;
    return kReplacement;
  }
  // Keeps the lead byte's payload bits: E2 82 AC starts as 0x2, grows to 0x82 and ends as 0x20AC.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: C3 41
      // gives U+FFFD, then "A".
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Smallest value allowed per length. C0 AF decodes to 0x2F, below 0x80, so the whole pair
  // becomes one U+FFFD.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  i += length;
  bool overlong = cp < kSmallest[length];
  bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  return (overlong || surrogate || cp > 0x10FFFF) ? kReplacement : cp;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = decodeOne(utf8, i);
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      // Surrogate pair: 0x1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
  return out;
}

jstring newString(JNIEnv* env, std::string_view utf8) {
  std::u16string utf16 = utf8ToUtf16(utf8);
  jstring s = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                             static_cast<jsize>(utf16.size()));
  if (!s) env->ExceptionClear();
  return s;
}

}  // namespace vz::jni
