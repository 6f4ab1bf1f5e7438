#include <rapidjson/document.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "engine/platform/settings_codec.h"
#include "tests/engine/platform/platform_fixture.h"

namespace vz::testing {
namespace {

class SettingsTest : public PlatformFixture {
 protected:
  // The store is a shared object, so all tests here act on the same one and count on it starting
  // empty and not dirty.
  Settings& settings = Settings::shared();

  // What a fresh process would read from the directory.
  void reload() {
    // Clearing first makes a key that is missing from the file read as its default; otherwise a
    // value left in memory could hide a failed save.
    settings.clearInMemory();
    settings.load();
  }
  // Counts the "file" events recorded under the final name settings.json. Tests compare this count
  // before and after a flush to tell a real write from a flush that had nothing to do.
  size_t settingsWrites() const {
    size_t n = 0;
    for (const auto& e : named("file"))
      if (e.get("name") == "settings.json") ++n;
    return n;
  }
};

TEST_F(SettingsTest, KeysNeverWrittenReadAsDefaultsAndNothingIsWritten) {
  EXPECT_FALSE(settings.getBool("isFirstTime"));
  EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 0);
  EXPECT_EQ(settings.getFloat("volume"), 0.0f);
  EXPECT_EQ(settings.getString("webPosterGameLink1"), "");
  // The second argument is what an absent key gives; without it the result is the zero value of
  // the type.
  EXPECT_EQ(settings.getInt("missing", 7), 7);
  EXPECT_FALSE(settings.isDirty());
  // True means that nothing is left unsaved, not that a file was written: a clean store succeeds
  // without creating one.
  EXPECT_TRUE(settings.flushIfDirty());
  EXPECT_FALSE(files::exists(path("settings.json")));
}

TEST_F(SettingsTest, ValuesOfEveryTypeSurviveARestart) {
  settings.setBool("isSound", true);
  settings.setInt("getPosterTurnIndex", -3);
  settings.setFloat("loading", 0.2f);
  // The quotes and the line break must be escaped in JSON, and the last two bytes are one UTF-8
  // character, so a writer that skips escaping or mangles bytes fails here.
  settings.setString("webPosterGameLink1", "market://details?id=a.b \"quoted\"\n\xc3\xa9");
  ASSERT_TRUE(settings.flushIfDirty());
  reload();
  EXPECT_TRUE(settings.getBool("isSound"));
  EXPECT_EQ(settings.getInt("getPosterTurnIndex"), -3);
  // Exact equality holds because the file says 0.2, and the double nearest to 0.2 narrows back to
  // the same float as 0.2f.
  EXPECT_EQ(settings.getFloat("loading"), 0.2f);
  EXPECT_EQ(settings.getString("webPosterGameLink1"),
            "market://details?id=a.b \"quoted\"\n\xc3\xa9");

  // A separate parse of the file checks the JSON types themselves, which the lenient getters would
  // hide.
  rapidjson::Document doc;
  doc.Parse(read("settings.json").c_str());
  ASSERT_TRUE(doc.IsObject());
  EXPECT_TRUE(doc["isSound"].IsBool());
  EXPECT_TRUE(doc["getPosterTurnIndex"].IsInt());
  EXPECT_DOUBLE_EQ(doc["loading"].GetDouble(), 0.2);  // stored as written, not 0.2000000029
}

TEST_F(SettingsTest, AHandWrittenFileIsReadWithLenientTypes) {
  write("settings.json",
        R"({"b": true, "i": 7, "f": 2.5, "s": "x", "huge": 1e20, "list": [1], "n": null})");
  reload();
  EXPECT_TRUE(settings.getBool("b"));
  EXPECT_EQ(settings.getInt("b"), 1);
  EXPECT_EQ(settings.getInt("i"), 7);
  EXPECT_EQ(settings.getFloat("i"), 7.0f);
  // Reading a number as an int drops its fraction, so 2.5 gives 2. A number beyond the range is
  // held at the limit: 1e20 gives the largest int, where a plain cast would be undefined
  // behaviour.
  EXPECT_EQ(settings.getInt("f"), 2);
  EXPECT_EQ(settings.getInt("huge"), 2147483647);
  EXPECT_EQ(settings.getString("s"), "x");
  EXPECT_EQ(settings.getString("i"), "");  // a number is not a text
  EXPECT_FALSE(settings.getBool("list"));  // unsupported values are skipped
  EXPECT_FALSE(settings.getBool("n"));
}

TEST_F(SettingsTest, EachSetIsTracedWithItsTypedValue) {
  settings.setBool("isSound", false);
  settings.setInt("lastPosterWas", 4);
  settings.setString("webPosterGameLink2", "x");
  // The events come in the order of the calls, so each index below matches one set above.
  auto sets = named("setting");
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_NE(sets[0].json.find(R"("key":"isSound","value":false)"), std::string::npos);
  EXPECT_NE(sets[1].json.find(R"("key":"lastPosterWas","value":4)"), std::string::npos);
  EXPECT_NE(sets[2].json.find(R"("value":"x")"), std::string::npos);
}

TEST_F(SettingsTest, ManySetsInOneFrameMakeOneWrite) {
  // This makes 41 keys, and the next line adds one more: 42 changes that must share a single
  // write.
  for (int n = 0; n <= 40; ++n) settings.setBool("V4VC_PlayVideo" + std::to_string(n), false);
  settings.setBool("isFirstTime", true);
  EXPECT_EQ(settingsWrites(), 0u);  // nothing is written before the frame's flush
  EXPECT_TRUE(settings.flushIfDirty());
  // The second flush finds nothing dirty and still returns true, so the count below stays at 1.
  EXPECT_TRUE(settings.flushIfDirty());
  EXPECT_EQ(settingsWrites(), 1u);

  // Writing a value the store already holds changes nothing on disk.
  settings.setBool("isFirstTime", true);
  EXPECT_FALSE(settings.isDirty());
  settings.setBool("isFirstTime", false);
  EXPECT_TRUE(settings.flushIfDirty());
  EXPECT_EQ(settingsWrites(), 2u);
}

TEST_F(SettingsTest, ACrashBeforeTheRenameLeavesTheOldFile) {
  settings.setInt("getPosterTurnIndex", 2);
  ASSERT_TRUE(settings.flushIfDirty());
  // The next save died after writing part of its temporary file.
  const std::string temporary = files::temporaryFor(path("settings.json"));
  // write() takes names relative to the test's directory, so the directory and its slash are cut
  // off the full path. The planted text stops inside a key and would not parse if it were read.
  write(temporary.substr(dir.size() + 1), R"({"getPosterTurnIndex": 3, "isSo)");
  // Loading looks at settings.json alone. The torn temporary file is neither taken as newer data
  // (3) nor treated as a corrupt settings file.
  reload();
  EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 2);
  EXPECT_FALSE(files::exists(path("settings.json.corrupt")));
  EXPECT_EQ(logsContaining("unreadable"), 0u);

  // The next save replaces both.
  settings.setInt("getPosterTurnIndex", 3);
  ASSERT_TRUE(settings.flushIfDirty());
  reload();
  EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 3);
  // The save reuses the same temporary name and leaves nothing there, so a leftover from a crash
  // does not stay around.
  EXPECT_FALSE(files::exists(temporary));
}

TEST_F(SettingsTest, AnUnreadableFileGivesDefaultsAndIsKeptAside) {
  // The last case gives its length because it contains a zero byte, which would otherwise end the
  // string after four of its six bytes.
  const std::string cases[] = {
      "",                               // empty
      R"({"isSound": tr)",              // torn
      R"(["isSound", true])",           // not an object
      R"({"isSound": true} {"x":1})",   // trailing text
      std::string("\x89PNG\0\x01", 6),  // not text at all
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad);
    // Events and the file set aside outlive a pass of this loop. Both are removed so that the
    // count of 1 and the bytes compared below belong to this case alone.
    events.clear();
    std::filesystem::remove(path("settings.json.corrupt"));
    write("settings.json", bad);
    reload();
    EXPECT_FALSE(settings.getBool("isSound"));
    // The bad file is moved, not copied: its bytes are unchanged under the new name and the old
    // name is free for the next save.
    EXPECT_EQ(read("settings.json.corrupt"), bad);
    EXPECT_FALSE(files::exists(path("settings.json")));
    EXPECT_EQ(logsContaining("unreadable"), 1u);

    // The game goes on and the next save is a good file again.
    settings.setBool("isSound", true);
    ASSERT_TRUE(settings.flushIfDirty());
    reload();
    EXPECT_TRUE(settings.getBool("isSound"));
    // Still 1, as loading the good file adds no complaint.
    EXPECT_EQ(logsContaining("unreadable"), 1u);
  }
}

TEST_F(SettingsTest, AFailedWriteKeepsTheValuesAndIsRetried) {
  settings.setBool("isSound", true);
  ASSERT_TRUE(settings.flushIfDirty());
  // A directory where the temporary file must go makes every save fail.
  const std::string temporary = files::temporaryFor(path("settings.json"));
  ASSERT_EQ(::mkdir(temporary.c_str(), 0755), 0);
  settings.setBool("isSound", false);
  EXPECT_FALSE(settings.flushIfDirty());
  // The result stays false on the calls between two retries as well, so false means that values
  // are still unsaved, not that the disk was tried just now.
  for (int frame = 0; frame < 200; ++frame) EXPECT_FALSE(settings.flushIfDirty());
  EXPECT_TRUE(settings.isDirty());
  EXPECT_FALSE(settings.getBool("isSound"));  // the new value is still in memory
  // Retried about once a second, logged once: the same failure again says nothing new.
  EXPECT_EQ(logsContaining("cannot save settings.json"), 1u);
  EXPECT_EQ(logsContaining("cannot write"), 1u);

  // A new kind of failure is a new line (once), then quiet again.
  ::rmdir(temporary.c_str());
  const std::string directory = dir;
  // With the whole directory away, the temporary file fails because its parent is missing, no
  // longer because a directory holds its name. That different reason is what earns the second log
  // line.
  std::filesystem::rename(dir, dir + "-gone");
  for (int frame = 0; frame < 200; ++frame) EXPECT_FALSE(settings.flushIfDirty());
  std::filesystem::rename(dir + "-gone", dir);
  EXPECT_EQ(logsContaining("cannot save settings.json"), 2u);
  EXPECT_EQ(logsContaining("cannot write"), 2u);

  // This save must succeed on this very call, without waiting for the next retry to fall due.
  EXPECT_TRUE(settings.flush());
  EXPECT_EQ(logsContaining("saved again"), 1u);
  EXPECT_FALSE(settings.isDirty());
  reload();
  EXPECT_FALSE(settings.getBool("isSound"));
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefusedSoTheFileStaysJson) {
  settings.setFloat("speed", 1.5f);
  // A refused value leaves the earlier one in place, so 1.5 is what gets saved and read back.
  settings.setFloat("speed", std::numeric_limits<float>::infinity());
  // JSON has no form for NaN either; if it reached the file, the reload below would report the
  // file as unreadable.
  settings.setFloat("other", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(settings.flushIfDirty());
  reload();
  EXPECT_EQ(settings.getFloat("speed"), 1.5f);
  EXPECT_EQ(logsContaining("unreadable"), 0u);
}

TEST_F(SettingsTest, AFileNestedVeryDeepIsUnreadableNotACrash) {
  // Hundreds of thousands of levels: a recursive reader would overflow the stack.
  const size_t depth = 300000;
  // The brackets are balanced and the text is valid JSON, so depth is the only ground for refusing
  // it.
  write("settings.json",
        R"({"isSound": true, "x": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
  reload();
  EXPECT_FALSE(settings.getBool("isSound"));
  EXPECT_EQ(logsContaining("nested deeper"), 1u);
  EXPECT_TRUE(files::exists(path("settings.json.corrupt")));
  settings.setBool("isSound", true);
  ASSERT_TRUE(settings.flushIfDirty());
  reload();
  EXPECT_TRUE(settings.getBool("isSound"));
}

TEST_F(SettingsTest, NumbersNoDoubleHoldsAreLeftOutAndTheOtherKeysSurvive) {
  // 1e-400 lies below the smallest double and would turn into 0; the others lie beyond the largest
  // and would turn into infinity. The third is only just too large, as the limit is about
  // 1.7976931348623157e308.
  const char* beyond[] = {"1e400", "-1e400", "1.7976931348623159e308", "1e-400", "123456789e99999"};
  for (const char* number : beyond) {
    SCOPED_TRACE(number);
    events.clear();
    write("settings.json", std::string(R"({"isSound": true, "getPosterTurnIndex": 3, "big": )") +
                               number + R"(, "webPosterGameLink1": "market://x"})");
    reload();
    EXPECT_EQ(logsContaining("left out"), 1u);
    // The first cycle saves what was loaded from the planted file, the second what the store
    // itself wrote. The number goes from 0 to 1, so the second flush has a change to write.
    for (int cycle = 0; cycle < 2; ++cycle) {
      settings.setInt("lastPosterWas", cycle);
      ASSERT_TRUE(settings.flushIfDirty());
      reload();
      EXPECT_TRUE(settings.getBool("isSound"));
      EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 3);
      EXPECT_EQ(settings.getString("webPosterGameLink1"), "market://x");
      EXPECT_EQ(settings.getFloat("big"), 0.0f);
      EXPECT_FALSE(files::exists(path("settings.json.corrupt")));
      rapidjson::Document doc;  // any JSON reader takes the file
      doc.Parse(read("settings.json").c_str());
      EXPECT_FALSE(doc.HasParseError()) << read("settings.json");
    }
  }
}

TEST_F(SettingsTest, EveryNumberReadsBackAsExactlyTheNumberWritten) {
  // Doubles by their bits (any finite value) and whole numbers of 64 bits,
  // through two saves and loads each.
  std::mt19937_64 random(18);
  // The fixed entries are edges: 5e-324 is the smallest double above zero, 9007199254740993 is
  // 2^53 + 1, which a double would round to an even neighbour, and the last two are the ends of
  // the signed 64-bit range.
  std::vector<std::string> numbers = {"0.1",
                                      "-0.0",
                                      "5e-324",
                                      "1.7976931348623157e308",
                                      "2.5e-308",
                                      "1e20",
                                      "9007199254740993",
                                      "-9223372036854775808",
                                      "9223372036854775807"};
  // The fixed seed gives the same numbers on each run. Bit patterns for infinity or NaN are
  // skipped and replaced by further draws, so the total is still 400.
  while (numbers.size() < 400) {
    uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    char text[40];
    // Seventeen significant digits are enough to name any double exactly. The longest such text
    // has 24 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", d);
    numbers.push_back(text);
  }
  std::string file = "{";
  for (size_t i = 0; i < numbers.size(); ++i)
    file += (i ? ",\"n" : "\"n") + std::to_string(i) + "\": " + numbers[i];
  write("settings.json", file + "}");
  reload();
  std::string first;
  for (int cycle = 0; cycle < 2; ++cycle) {
    // The value flips from true to false, so the store is dirty in both cycles and both really
    // save.
    settings.setBool("cycle", cycle == 0);
    ASSERT_TRUE(settings.flushIfDirty());
    reload();
    std::string text = read("settings.json");
    if (cycle == 0) first = text;
    rapidjson::Document doc;
    // The default RapidJSON parse may be off in the last bits of a double; full precision is
    // needed for the comparison of bits below.
    doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.c_str());
    ASSERT_TRUE(doc.IsObject());
    for (size_t i = 0; i < numbers.size(); ++i) {
      const auto& v = doc[("n" + std::to_string(i)).c_str()];
      // Text without a point or exponent must come back as a 64-bit integer. 1e20 has an exponent,
      // so it is compared as a double.
      if (numbers[i].find_first_of(".e") == std::string::npos) {
        EXPECT_EQ(v.GetInt64(), std::stoll(numbers[i])) << numbers[i];
      } else {
        double want = std::strtod(numbers[i].c_str(), nullptr), got = v.GetDouble();
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0)
            << numbers[i] << " read back as " << got;
      }
    }
  }
  // The second save wrote the numbers exactly as the first did.
  std::string second = read("settings.json");
  const std::string was = "\"cycle\": false";
  // The flag is the one value meant to differ, so it is set back before the texts are compared.
  // The search needs the exact spacing of the written file: if it found nothing, replace() would
  // throw.
  second.replace(second.find(was), was.size(), "\"cycle\": true");
  EXPECT_TRUE(second == first) << "the second save changed the numbers";
}

TEST(SettingsCodec, RefusesToWriteWhatWouldNotReadBack) {
  settings_codec::Values values = {{"isSound", true}, {"speed", 1.5}};
  std::string text, reason;
  ASSERT_TRUE(settings_codec::write(values, text, reason)) << reason;
  values["speed"] = std::numeric_limits<double>::infinity();  // JSON has no infinity
  EXPECT_FALSE(settings_codec::write(values, text, reason));
  // The text still held the good result of the first call. A failed write empties it, so a caller
  // cannot save stale or partial output.
  EXPECT_TRUE(text.empty());
  EXPECT_NE(reason.find("speed"), std::string::npos);
}

TEST_F(SettingsTest, TheLastFewUnreadableFilesAreKept) {
  // Each bad file pushes the earlier ones down a place: after five, the plain name holds 5, .1
  // holds 4 and .2 holds 3, and there is no .3.
  for (int n = 1; n <= 5; ++n) {
    write("settings.json", "torn " + std::to_string(n));
    reload();
  }
  EXPECT_EQ(read("settings.json.corrupt"), "torn 5");
  EXPECT_EQ(read("settings.json.corrupt.1"), "torn 4");
  EXPECT_EQ(read("settings.json.corrupt.2"), "torn 3");
  EXPECT_FALSE(std::filesystem::exists(path("settings.json.corrupt.3")));
  EXPECT_EQ(logsContaining("unreadable"), 5u);
}

TEST_F(SettingsTest, ADirectoryNamedLikeTheFileIsMovedAsideSoSavesWork) {
  // A file cannot be renamed over a directory, so saves would keep failing unless loading moved it
  // away, contents included.
  std::filesystem::create_directories(path("settings.json/inside"));
  reload();
  EXPECT_EQ(logsContaining("not a file"), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(path("settings.json.corrupt/inside")));
  settings.setBool("isSound", true);
  EXPECT_TRUE(settings.flushIfDirty());
  reload();
  EXPECT_TRUE(settings.getBool("isSound"));
  EXPECT_EQ(logsContaining("cannot"), 0u);
}

}  // namespace
}  // namespace vz::testing

namespace vz::testing {
namespace {

// A settings file this process may not read (its permissions, a folder it
// may not enter) may still hold the player's settings: the run plays with
// defaults, and neither moves the file aside nor writes over it. Run in a
// child without root's right to read anything, so the check holds wherever
// the tests run; the child's exit code says which expectation failed.
TEST_F(SettingsTest, AFileThatCannotBeReadIsLeftAloneAndTheRunUsesDefaults) {
  write("settings.json", R"({"isSound":false,"LastPosterWas":3})");
  ASSERT_EQ(::chmod(path("settings.json").c_str(), 0), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    Settings& s = Settings::shared();
    s.clearInMemory();
    s.load();
    if (s.getBool("isSound", true) != true) ::_exit(11);  // the default, not the file's
    s.setInt("LastPosterWas", 7);
    if (s.flush()) ::_exit(12);                       // not saved: the file is left alone
    if (s.getInt("LastPosterWas") != 7) ::_exit(13);  // the value lives on in memory
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(::chmod(path("settings.json").c_str(), 0644), 0);
  EXPECT_EQ(read("settings.json"), R"({"isSound":false,"LastPosterWas":3})");
  EXPECT_FALSE(std::filesystem::exists(path("settings.json.corrupt")));
}

}  // namespace
}  // namespace vz::testing
