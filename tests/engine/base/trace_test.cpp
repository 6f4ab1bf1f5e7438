/*
 * Checks that text sent to the trace comes out as valid JSON whatever bytes it holds. The
 * fixture's listener collects the JSON line of each event; a test emits or logs some text, parses
 * the collected line with RapidJSON and compares the decoded string. Bytes that are not valid
 * UTF-8 are expected to read back as U+FFFD.
 */
#include "engine/base/trace.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace vz::trace {
namespace {

// Parses a trace line as strict JSON (UTF-8 checked, as a JSON reader in
// another language does); the text of `key` when it parses.
::testing::AssertionResult textOf(const std::string& line, const char* key, std::string& out) {
  rapidjson::Document doc;
  // Without this flag RapidJSON copies string bytes unchecked, and a malformed sequence would pass
  // as valid.
  doc.Parse<rapidjson::kParseValidateEncodingFlag>(line.c_str(), line.size());
  if (doc.HasParseError() || !doc.IsObject())
    return ::testing::AssertionFailure() << "not valid JSON: " << line.substr(0, 120);
  if (!doc.HasMember(key) || !doc[key].IsString())
    return ::testing::AssertionFailure() << "no text " << key << ": " << line;
  // The length is passed because the decoded text may hold a NUL, where a plain C string would
  // end.
  out.assign(doc[key].GetString(), doc[key].GetStringLength());
  return ::testing::AssertionSuccess();
}

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callback captures the fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    listener = addListener([this](const Event& e) { lines.push_back(e.json); });
    setLogToStderr(false);
  }
  void TearDown() override {
    setLogToStderr(true);
    removeListener(listener);
  }
  int listener = 0;
  std::vector<std::string> lines;
};

TEST_F(TraceTest, EveryTextBecomesAValidJsonStringThatReadsBackAsUtf8) {
  const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* what;
    std::string text;
    std::string readBack;
  };
  // Malformed input costs one replacement per byte here: two for the overlong NUL, three for the
  // surrogate, four beyond U+10FFFF. The NUL case gives its length explicitly, or the literal
  // would stop after "a".
  const Case cases[] = {
      {"quotes and backslashes", "say \"hi\" C:\\dir", "say \"hi\" C:\\dir"},
      {"newlines, tabs and controls", "a\nb\r\tc\x01\x1f", "a\nb\r\tc\x01\x1f"},
      {"a NUL inside", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"accents, CJK and emoji", "cr\xC3\xA8me \xE4\xB8\xAD \xF0\x9F\x8D\x9D",
       "cr\xC3\xA8me \xE4\xB8\xAD \xF0\x9F\x8D\x9D"},
      {"a Latin-1 byte", "caf\xE9!", "caf" + replacement + "!"},
      {"a character cut short", "ab\xC3", "ab" + replacement},
      {"a stray continuation byte", "\x80x", replacement + "x"},
      {"an overlong NUL", "\xC0\x80", replacement + replacement},
      {"an encoded surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80",
       replacement + replacement + replacement + replacement},
  };
  for (const auto& c : cases) {
    lines.clear();
    emit("open_url", {{"url", c.text}});
    ASSERT_EQ(lines.size(), 1u) << c.what;
    std::string text;
    ASSERT_TRUE(textOf(lines[0], "url", text)) << c.what;
    EXPECT_EQ(text, c.readBack) << c.what;
  }
}

TEST_F(TraceTest, ALogLineCutAtItsLimitInsideACharacterIsStillValidJson) {
  // The log keeps 2047 bytes: the two-byte "é" starts at byte 2046 and is cut.
  std::string message(2046, 'a');
  message += "\xC3\xA9 and more";
  vz::log("%s", message.c_str());
  ASSERT_EQ(lines.size(), 1u);
  std::string text;
  ASSERT_TRUE(textOf(lines[0], "msg", text));
  // Only the whole characters are compared; what stands in for the cut one is left open.
  EXPECT_EQ(text.substr(0, 2046), std::string(2046, 'a'));
}

}  // namespace
}  // namespace vz::trace
