/*
 * Feeds argument lists to parseOptions and checks either the Options it fills in or the message it
 * leaves behind. Lists that must parse go through one helper, while the rejected ones call
 * parseOptions directly, since there a false result is the expected one. The lists hold no program
 * name: their first string is already an argument to parse. The last test reads the usage text
 * instead, so a flag dropped from the help is noticed.
 */
#include "runner/options.h"

#include <gtest/gtest.h>

namespace vz::runner {
namespace {

// A failed parse is reported with its message but does not end the test, since gtest's ASSERT
// macros need a function returning void. The caller then goes on with whatever was filled in so
// far.
Options parsed(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  EXPECT_TRUE(parseOptions(args, o, error)) << error;
  return o;
}

TEST(OptionsTest, DefaultsAreAPortraitWindowAtTheDesignSize) {
  Options o = parsed({});
  EXPECT_EQ(o.width, 768);
  EXPECT_EQ(o.height, 1024);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.frames || o.seconds || o.fixedDt || o.seed);
}

TEST(OptionsTest, ReadsEveryFlagInBothSpellings) {
  // Both spellings are mixed in one list, so a flag that took one string too many or too few would
  // upset the ones after it.
  Options o =
      parsed({"--headless", "--size", "600x2000", "--frames=30", "--seconds", "2.5", "--fixed-dt",
              "0.02", "--seed=42", "--data-dir", "/tmp/d", "--assets=/a", "--script", "s.txt",
              "--trace", "t.jsonl", "--screenshot", "a@b.png@1.5", "--screenshot=title.png@0"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 600);
  EXPECT_EQ(o.height, 2000);
  EXPECT_EQ(*o.frames, 30u);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.assetsDir, "/a");
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.tracePath, "t.jsonl");
  // This has to stop the test on failure, because the lines below index into the list.
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].path, "a@b.png");  // the time follows the last @
  EXPECT_DOUBLE_EQ(o.screenshots[0].time, 1.5);
  EXPECT_EQ(o.screenshots[1].path, "title.png");
  EXPECT_EQ(*parsed({"--start-level=4"}).startLevel, 4);
  // A repeated flag adds to the list in the order given, unsorted: 2.5 stays ahead of 0, and 0 is
  // a valid time.
  EXPECT_EQ(parsed({"--lose-gl-context", "2.5", "--lose-gl-context=0"}).glContextLosses,
            (std::vector<double>{2.5, 0}));
  EXPECT_EQ(*parsed({"--start-level", "1"}).startLevel, 1);
}

TEST(OptionsTest, DevicePresetsSetTheSizeAndTheLastFlagWins) {
  Options o = parsed({"--device", "phone-tall"});
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 2340);
  // The preset and the size are in the same list here, so 100x200 shows the later flag replacing
  // what the earlier one set.
  o = parsed({"--device", "tablet-hd", "--size", "100x200"});
  EXPECT_EQ(o.width, 100);
  EXPECT_EQ(o.height, 200);
}

TEST(OptionsTest, RejectsUnknownFlagsAndBadValuesSayingWhich) {
  struct Case {
    std::vector<std::string> args;
    // Looked for anywhere in the message, so a case may give just a part of it.
    const char* error;
  };
  // The nan case needs its own check in the parser: nan compares false with everything, so a test
  // for negative values alone would let it through.
  const Case cases[] = {
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"headless"}, "unknown option headless"},
      {{"--frames"}, "--frames needs a value N"},
      {{"--frames", "0"}, "bad value for --frames '0'"},
      {{"--frames", "-3"}, "bad value for --frames"},
      {{"--frames", "10x"}, "bad value for --frames"},
      {{"--seconds", "nan"}, "bad value for --seconds"},
      {{"--seconds", "-1"}, "bad value for --seconds"},
      {{"--fixed-dt", "0"}, "bad value for --fixed-dt"},
      {{"--size", "768"}, "bad value for --size '768': expected WxH"},
      {{"--size", "0x100"}, "bad value for --size"},
      {{"--size", "100x99999"}, "bad value for --size"},
      // portrait only: no landscape window, also not a square tilted a pixel
      {{"--size", "1024x768"}, "the game is played in portrait"},
      {{"--size", "1001x1000"}, "the game is played in portrait"},
      {{"--device", "tablet-landscape"}, "unknown device"},
      {{"--device", "toaster"}, "unknown device (one of: phone-small"},
      {{"--seed", "one"}, "bad value for --seed"},
      {{"--screenshot", "shot.png"}, "expected FILE@T"},
      {{"--screenshot", "shot.png@-1"}, "expected FILE@T"},
      {{"--screenshot", "@1"}, "expected FILE@T"},
      {{"--trace="}, "bad value for --trace '': expected a path"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--start-level", "0"}, "bad value for --start-level '0': expected 1 to 5"},
      {{"--start-level", "6"}, "bad value for --start-level"},
      {{"--start-level", "four"}, "bad value for --start-level"},
      {{"--lose-gl-context", "-1"}, "bad value for --lose-gl-context '-1': expected game seconds"},
      {{"--lose-gl-context"}, "--lose-gl-context needs a value T"},
  };
  for (const auto& c : cases) {
    Options o;
    std::string error;
    // The first argument labels the failure, so a case must never have an empty list.
    EXPECT_FALSE(parseOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }
}

TEST(OptionsTest, TheUsageListsEveryFlagAndDevice) {
  std::string text = usage();
  // The placeholders are part of the match, so renaming one in the help fails here too.
  for (const char* flag :
       {"--size WxH", "--device NAME", "--headless", "--frames N", "--seconds S", "--fixed-dt S",
        "--seed N", "--data-dir DIR", "--assets DIR", "--script FILE", "--trace FILE",
        "--screenshot FILE@T", "--start-level N", "--lose-gl-context T", "--help", "phone-tall",
        "phone-xtall"})
    EXPECT_NE(text.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace vz::runner
