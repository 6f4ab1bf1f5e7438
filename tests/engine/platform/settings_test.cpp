#include <rapidjson/document.h>
#include <sys/stat.h>

#include "tests/engine/platform/platform_fixture.h"

namespace vz::testing {
namespace {

class SettingsTest : public PlatformFixture {
 protected:
  Settings& settings = Settings::shared();

  // What a fresh process would read from the directory.
  void reload() {
    settings.clearInMemory();
    settings.load();
  }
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
  EXPECT_EQ(settings.getInt("missing", 7), 7);
  EXPECT_FALSE(settings.isDirty());
  EXPECT_TRUE(settings.flushIfDirty());
  EXPECT_FALSE(files::exists(path("settings.json")));
}

TEST_F(SettingsTest, ValuesOfEveryTypeSurviveARestart) {
  settings.setBool("isSound", true);
  settings.setInt("getPosterTurnIndex", -3);
  settings.setFloat("loading", 0.2f);
  settings.setString("webPosterGameLink1", "market://details?id=a.b \"quoted\"\n\xc3\xa9");
  ASSERT_TRUE(settings.flushIfDirty());
  reload();
  EXPECT_TRUE(settings.getBool("isSound"));
  EXPECT_EQ(settings.getInt("getPosterTurnIndex"), -3);
  EXPECT_EQ(settings.getFloat("loading"), 0.2f);
  EXPECT_EQ(settings.getString("webPosterGameLink1"),
            "market://details?id=a.b \"quoted\"\n\xc3\xa9");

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
  auto sets = named("setting");
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_NE(sets[0].json.find(R"("key":"isSound","value":false)"), std::string::npos);
  EXPECT_NE(sets[1].json.find(R"("key":"lastPosterWas","value":4)"), std::string::npos);
  EXPECT_NE(sets[2].json.find(R"("value":"x")"), std::string::npos);
}

TEST_F(SettingsTest, ManySetsInOneFrameMakeOneWrite) {
  for (int n = 0; n <= 40; ++n) settings.setBool("V4VC_PlayVideo" + std::to_string(n), false);
  settings.setBool("isFirstTime", true);
  EXPECT_EQ(settingsWrites(), 0u);  // nothing is written before the frame's flush
  EXPECT_TRUE(settings.flushIfDirty());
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
  write(temporary.substr(dir.size() + 1), R"({"getPosterTurnIndex": 3, "isSo)");
  reload();
  EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 2);
  EXPECT_FALSE(files::exists(path("settings.json.corrupt")));
  EXPECT_EQ(logsContaining("unreadable"), 0u);

  // The next save replaces both.
  settings.setInt("getPosterTurnIndex", 3);
  ASSERT_TRUE(settings.flushIfDirty());
  reload();
  EXPECT_EQ(settings.getInt("getPosterTurnIndex"), 3);
  EXPECT_FALSE(files::exists(temporary));
}

TEST_F(SettingsTest, AnUnreadableFileGivesDefaultsAndIsKeptAside) {
  const std::string cases[] = {
      "",                               // empty
      R"({"isSound": tr)",              // torn
      R"(["isSound", true])",           // not an object
      R"({"isSound": true} {"x":1})",   // trailing text
      std::string("\x89PNG\0\x01", 6),  // not text at all
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad);
    events.clear();
    std::filesystem::remove(path("settings.json.corrupt"));
    write("settings.json", bad);
    reload();
    EXPECT_FALSE(settings.getBool("isSound"));
    EXPECT_EQ(read("settings.json.corrupt"), bad);
    EXPECT_FALSE(files::exists(path("settings.json")));
    EXPECT_EQ(logsContaining("unreadable"), 1u);

    // The game goes on and the next save is a good file again.
    settings.setBool("isSound", true);
    ASSERT_TRUE(settings.flushIfDirty());
    reload();
    EXPECT_TRUE(settings.getBool("isSound"));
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
  for (int frame = 0; frame < 200; ++frame) EXPECT_FALSE(settings.flushIfDirty());
  EXPECT_TRUE(settings.isDirty());
  EXPECT_FALSE(settings.getBool("isSound"));  // the new value is still in memory
  EXPECT_EQ(logsContaining("cannot save settings.json"), 1u);
  EXPECT_LE(logsContaining("cannot write"), 5u);  // retried about once a second, not per frame

  ::rmdir(temporary.c_str());
  EXPECT_TRUE(settings.flush());
  EXPECT_FALSE(settings.isDirty());
  reload();
  EXPECT_FALSE(settings.getBool("isSound"));
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefusedSoTheFileStaysJson) {
  settings.setFloat("speed", 1.5f);
  settings.setFloat("speed", std::numeric_limits<float>::infinity());
  settings.setFloat("other", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(settings.flushIfDirty());
  reload();
  EXPECT_EQ(settings.getFloat("speed"), 1.5f);
  EXPECT_EQ(logsContaining("unreadable"), 0u);
}

}  // namespace
}  // namespace vz::testing
