// The settings file's codec on the numbers and texts that are hard to get
// right: this binary is built against libstdc++ and, in CI, against libc++
// (the C++ library of the Android NDK), and both must read and write the
// same values as the same bytes.
#include "engine/platform/settings_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace vz::testing {
namespace {

namespace codec = settings_codec;

// Compares doubles by their 64 bits, because == takes 0.0 and -0.0 as equal and would hide a lost
// sign. The memcpy reads the bits without breaking the aliasing rules.
uint64_t bitsOf(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}
// The inverse of bitsOf. It names edge values exactly, so fromBits(1) is the smallest subnormal,
// without trusting any decimal parser.
double fromBits(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Reads `{"v": <number>}` and returns the value it gave (nothing when the
// member was left out).
std::optional<codec::Value> readNumber(const std::string& number) {
  codec::Values values;
  // The text is pasted in unquoted, so it must be a JSON number. A refused read is reported here
  // but doesn't stop the helper, which goes on to the lookup.
  codec::ReadResult read = codec::read("{\"v\": " + number + "}", values);
  EXPECT_TRUE(read.ok) << number << ": " << read.reason;
  auto found = values.find("v");
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// Each value is written, the whole text compared, then read back and compared by bits. The text
// holds just enough digits to give the same double: 0.1 stays "0.1", while 0.1 + 0.2 needs 17
// digits.
TEST(SettingsCodecNumbers, HardDoublesRoundTripBitForBitAsTheSameText) {
  struct Case {
    const char* name;
    double value;
    // A whole double keeps its ".0". Without it, "1" would read back as a whole number, a
    // different type in the Value.
    const char* text;  // what the file holds for it
  };
  const double maxDouble = std::numeric_limits<double>::max();
  const Case cases[] = {
      {"zero", 0.0, "0.0"},
      {"negative zero", -0.0, "-0.0"},
      {"smallest subnormal", fromBits(1), "5e-324"},
      {"negative smallest subnormal", -fromBits(1), "-5e-324"},
      {"largest subnormal", fromBits(0x000FFFFFFFFFFFFF), "2.225073858507201e-308"},
      {"smallest normal", fromBits(0x0010000000000000), "2.2250738585072014e-308"},
      {"largest double", maxDouble, "1.7976931348623157e+308"},
      {"negative largest double", -maxDouble, "-1.7976931348623157e+308"},
      {"just below the largest", std::nextafter(maxDouble, 0.0), "1.7976931348623155e+308"},
      {"a tenth", 0.1, "0.1"},
      {"a third", 1.0 / 3.0, "0.3333333333333333"},
      {"a whole double", 1.0, "1.0"},
      {"beyond 2^53", 9007199254740994.0, "9007199254740994.0"},
      {"1e23", 1e23, "1e+23"},
      {"2^-1022 + 1 ulp", fromBits(0x0010000000000001), "2.225073858507202e-308"},
      {"0.1 + 0.2", 0.1 + 0.2, "0.30000000000000004"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    codec::Values values = {{"v", c.value}};
    std::string text, reason;
    ASSERT_TRUE(codec::write(values, text, reason)) << reason;
    EXPECT_EQ(text, std::string("{\n  \"v\": ") + c.text + "\n}\n");
    codec::Values back;
    ASSERT_TRUE(codec::read(text, back).ok);
    ASSERT_TRUE(std::holds_alternative<double>(back["v"]));
    EXPECT_EQ(bitsOf(std::get<double>(back["v"])), bitsOf(c.value));
  }
}

// The expected results are given as bits, so a reader that is off by one unit in the last place
// fails here.
TEST(SettingsCodecNumbers, LongAndTieTextsReadAsTheCorrectlyRoundedDouble) {
  // The final 1 adds 1e-801, far below half a step at 1.0, so the result is exactly 1.0 however
  // many digits are read.
  const std::string longOne = "1." + std::string(800, '0') + "1";
  struct Case {
    std::string text;
    uint64_t bits;
  };
  // Doubles from 2^53 = 9007199254740992 on are 2 apart. So ...993 lies midway between ...992 and
  // ...994 and goes to ...992, whose last bit is 0, while ...995 goes up to ...996.
  const Case cases[] = {
      // The exact value of the double nearest 0.1, digit for digit.
      {"0.1000000000000000055511151231257827021181583404541015625", 0x3FB999999999999A},
      // Halfway between two doubles: ties go to the even one.
      {"9007199254740993.0", 0x4340000000000000},
      {"9007199254740995.0", 0x4340000000000002},
      // Halfway plus a little, far down the digits.
      {"9007199254740993.00000000000000000000000000000000000001", 0x4340000000000001},
      // The text that hung other readers, and its neighbour.
      {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFF},
      {"2.2250738585072012e-308", 0x0010000000000000},
      {longOne, 0x3FF0000000000000},
      {"4.9406564584124654e-324", 0x0000000000000001},
      // Just above half the smallest subnormal rounds up to it.
      {"2.4703282292062328e-324", 0x0000000000000001},
      {"1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF},
      {"123456789012345678901234567890e-10", 0x43E56A95319D63E1},
      {"0.0000000000000000000000000000000000000000000000001e49", 0x3FF0000000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    std::optional<codec::Value> v = readNumber(c.text);
    // Testing v first keeps a left-out number from being dereferenced as an empty optional.
    ASSERT_TRUE(v && std::holds_alternative<double>(*v));
    EXPECT_EQ(bitsOf(std::get<double>(*v)), c.bits) << std::get<double>(*v);
  }
}

// A number with no point or exponent stays a long long while it fits, and one step past either
// limit of the type it becomes a double. "-0" is therefore a plain 0 and loses its sign, which
// "-0.0" keeps. Zero digits give zero whatever the exponent.
TEST(SettingsCodecNumbers, WholeNumbersStayWholeUntilTheyLeave64Bits) {
  struct Case {
    const char* text;
    codec::Value value;
  };
  const Case cases[] = {
      {"0", 0LL},
      {"-0", 0LL},
      {"-9223372036854775808", std::numeric_limits<long long>::min()},
      {"9223372036854775807", std::numeric_limits<long long>::max()},
      {"9223372036854775808", 9223372036854775808.0},
      {"18446744073709551616", 18446744073709551616.0},
      {"-0.0", -0.0},
      {"0e99999", 0.0},
      {"-0.000e-99999", -0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<codec::Value> v = readNumber(c.text);
    ASSERT_TRUE(v);
    // The type is compared before the value. Stopping here also keeps std::get below from throwing
    // on the wrong alternative.
    ASSERT_EQ(v->index(), c.value.index());
    if (auto d = std::get_if<double>(&c.value))
      EXPECT_EQ(bitsOf(std::get<double>(*v)), bitsOf(*d));
    else
      EXPECT_EQ(*v, c.value);
  }
}

// Overflow and underflow are treated alike: 1e-400 is left out rather than turned into 0.
TEST(SettingsCodecNumbers, ANumberNoDoubleHoldsCostsOnlyItsMember) {
  const std::string digits400(400, '9');
  // The limits are those of rounding. 1.7976931348623158e308 still rounds down to the largest
  // double, but ...159e308 lies past the halfway point above it. Likewise 2e-324 is under half of
  // 4.94e-324.
  const std::string beyond[] = {"1e400", "-1e400", "1.7976931348623159e308", "1e-400",
                                "123456789e99999", digits400, "2e-324", "1" + digits400 + ".5",
                                // Just below half the smallest subnormal.
                                "2.4703282292062327e-324", "1e-326"};
  for (const std::string& number : beyond) {
    SCOPED_TRACE(number.substr(0, 40));
    codec::Values values;
    // The list is skipped as one member, so the 1e999 inside it adds no entry of its own.
    codec::ReadResult read = codec::read(
        R"({"isSound": true, "big": )" + number + R"(, "n": null, "after": [1e999], "s": "x"})",
        values);
    ASSERT_TRUE(read.ok) << read.reason;
    // Comparing the whole map shows that skipped members leave no key behind, not even with a
    // default value.
    EXPECT_EQ(values, (codec::Values{{"isSound", true}, {"s", std::string("x")}}));
    // Must stop the test on a mismatch, since the entries are indexed below. They come in the
    // order of the file.
    ASSERT_EQ(read.skipped.size(), 3u);
    EXPECT_NE(read.skipped[0].find("\"big\": the number"), std::string::npos) << read.skipped[0];
    EXPECT_NE(read.skipped[0].find("beyond the range"), std::string::npos);
    EXPECT_NE(read.skipped[1].find("\"n\": null"), std::string::npos) << read.skipped[1];
    EXPECT_NE(read.skipped[2].find("\"after\": a list"), std::string::npos) << read.skipped[2];
  }
}

TEST(SettingsCodecTexts, WhatIsNoSettingsObjectIsRefusedWithItsReason) {
  // The enclosing object counts as a level: 63 lists inside it make 64, which is read, and one
  // more list makes 65, which is refused.
  const std::string deepest =
      std::string(codec::kMaxDepth - 1, '[') + std::string(codec::kMaxDepth - 1, ']');
  struct Case {
    std::string text;
    const char* reason;  // empty: the text is read
  };
  // The NUL case passes its length, 10, because a plain C string would end at the NUL and leave a
  // valid object.
  const Case cases[] = {
      {"", "empty"},
      {"[1, 2]", "not a JSON object"},
      {"\"text\"", "not a JSON object"},
      {"7", "not a JSON object"},
      {"null", "not a JSON object"},
      {"{} {}", "offset"},
      {"{\"a\": 1,}", "offset"},
      {"{\"a\": 1e999.5}", "offset"},  // not a number at all, so not left out
      {"{\"a\": 01}", "offset"},
      {std::string("{\"a\": 1}\0x", 10), "NUL"},
      {"{\"a\": \"\x01\"}", "offset"},
      {"{\"d\": " + deepest + "}", ""},
      {"{\"d\": [" + deepest + "]}", "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    // The old entry shows that a refused read empties the map instead of leaving earlier values in
    // it.
    codec::Values values = {{"stale", true}};
    codec::ReadResult read = codec::read(c.text, values);
    EXPECT_EQ(read.ok, *c.reason == '\0') << read.reason;
    if (!read.ok) {
      EXPECT_TRUE(values.empty());
      EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
    }
  }
}

TEST(SettingsCodecTexts, EscapesAndUnicodeRoundTripAsTheSameBytes) {
  codec::Values values;
  ASSERT_TRUE(codec::read(R"({"a": "\u00e9\ud83c\udf73\n\"\\/", "a": "last wins", )"
                          R"("nul": "x\u0000y", "raw": "é🍳"})",
                          values)
                  .ok);
  EXPECT_EQ(std::get<std::string>(values["a"]), "last wins");
  EXPECT_EQ(std::get<std::string>(values["nul"]), std::string("x\0y", 3));
  EXPECT_EQ(std::get<std::string>(values["raw"]), "é🍳");
  codec::Values escaped;
  ASSERT_TRUE(codec::read(R"({"e": "\u00e9\ud83c\udf73\n\"\\/"})", escaped).ok);
  EXPECT_EQ(std::get<std::string>(escaped["e"]), "é🍳\n\"\\/");

  std::string text, reason;
  ASSERT_TRUE(codec::write(values, text, reason)) << reason;
  EXPECT_EQ(text, "{\n  \"a\": \"last wins\",\n  \"nul\": \"x\\u0000y\",\n  \"raw\": \"é🍳\"\n}\n");
  codec::Values back;
  ASSERT_TRUE(codec::read(text, back).ok);
  EXPECT_EQ(back, values);
}

}  // namespace
}  // namespace vz::testing
