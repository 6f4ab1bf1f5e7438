/*
 * Exercises the files functions on real directories, links, pipes and processes: where the
 * writable directory lies, atomic saves, the asset search path and guarded reads. A save goes
 * through a temporary that carries the writer's process id, and setting the writable directory
 * clears away temporaries whose process has ended. The fixture's write, read and path take names
 * relative to dir. The environment and the working directory belong to the whole process, so tests
 * that change them put them back. Folders named dir plus "-outside" lie beside dir, and the tests
 * that make them remove them.
 */
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/hostile_files.h"
#include "tests/engine/platform/platform_fixture.h"

namespace vz::testing {
namespace {

using FilesTest = PlatformFixture;

TEST_F(FilesTest, TheDefaultWritableDirFollowsTheUsersDataDirectory) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied into a string because the pointer from getenv may not survive the setenv that follows.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
  // The directory is worked out from the environment at the time of this call, so the variable has
  // to be set first. The folder is created as well.
  files::setWritableDir("");
  EXPECT_EQ(files::writableDir(), dir + "/xdg/vizedavere");
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/xdg/vizedavere"));

  unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string savedHome = home ? home : "";
  setenv("HOME", (dir + "/home").c_str(), 1);
  files::setWritableDir("");
  EXPECT_EQ(files::writableDir(), dir + "/home/.local/share/vizedavere");

  setenv("HOME", savedHome.c_str(), 1);
  // If the variable was not set at the start, it stays unset, as it has been since the unsetenv
  // above.
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  files::setWritableDir(dir + "/");
  EXPECT_EQ(files::writableDir(), dir);  // a trailing slash is dropped
  EXPECT_EQ(files::writablePath("RenderedImage.jpg"), dir + "/RenderedImage.jpg");
}

TEST_F(FilesTest, AtomicWritesReplaceTheFileAndTraceWritableFiles) {
  const std::string target = files::writablePath("moregame.json");
  ASSERT_TRUE(files::writeFileAtomic(target, "first", 5));
  ASSERT_TRUE(files::writeFileAtomic(target, std::vector<uint8_t>{'2', 'n', 'd'}));
  // The second text is shorter than the first. Writing over the old bytes without cutting the file
  // would leave "2ndst".
  EXPECT_EQ(read("moregame.json"), "2nd");
  EXPECT_FALSE(files::exists(files::temporaryFor(target)));
  auto written = named("file");
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1].get("name"), "moregame.json");
  EXPECT_EQ(written[1].get("bytes"), "3");

  // Outside the writable directory nothing is traced.
  std::filesystem::create_directory(dir + "-outside");
  // This path begins with the same characters as dir, so a plain comparison of prefixes would take
  // it for a file inside.
  std::string outside = dir + "-outside/x.bin";
  EXPECT_TRUE(files::writeFileAtomic(outside, "x", 1));
  EXPECT_EQ(named("file").size(), 2u);
  std::filesystem::remove_all(dir + "-outside");
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::string target = files::writablePath("bannerFile.json");
  ASSERT_TRUE(files::writeFileAtomic(target, "old", 3));
  // A directory under the temporary's name makes the write fail for any user. Taking away
  // permissions would not stop root.
  ASSERT_TRUE(std::filesystem::create_directory(files::temporaryFor(target)));
  EXPECT_FALSE(files::writeFileAtomic(target, "new", 3));
  EXPECT_EQ(read("bannerFile.json"), "old");
  EXPECT_EQ(logsContaining("cannot write"), 1u);
  std::filesystem::remove(files::temporaryFor(target));

  // Missing parent directories are not created; the write just fails.
  EXPECT_FALSE(files::writeFileAtomic(dir + "/no/such/dir/file", "x", 1));
  EXPECT_FALSE(files::exists(files::temporaryFor(dir + "/no/such/dir/file")));
}

TEST_F(FilesTest, TwoProcessesWritingOneFileLeaveOneWholeVersionOrTheOther) {
  // Two copies of the game on one data directory save at the same moments.
  const std::string target = files::writablePath("settings.json");
  // The two versions differ in both letter and length, so a mixture or a cut-off file equals
  // neither of them.
  const std::string mine(256 * 1024, 'p'), theirs(128 * 1024, 'c');
  auto writeAndCheck = [&target, &mine, &theirs](const std::string& text) {
    int torn = 0;
    for (int i = 0; i < 200; ++i) {
      files::writeFileAtomic(target, text.data(), text.size());
      std::string now;
      files::readText(target, now);
      // The result of the read is not checked, but a failed read leaves the text empty, and that
      // counts as torn too.
      if (now != mine && now != theirs) ++torn;
    }
    return torn;
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit ends the child without running the fixture's teardown or the test runner's exit code,
  // which belong to the parent. The exit status is the only way its result gets back.
  if (child == 0) _exit(writeAndCheck(theirs) == 0 ? 0 : 1);
  int tornHere = writeAndCheck(mine);
  int status = 0;
  // The child has to be finished before the directory is listed, or a temporary it is still using
  // would look left behind.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(tornHere, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process read torn files";
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind";
}

TEST_F(FilesTest, TemporariesOfWritesThatNeverFinishedAreRemovedWhenTheDirectoryIsSet) {
  // A process that has ended, as a copy of the game killed mid-write has.
  pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  // An ended child keeps its process id until it is waited for, so without this the id would still
  // belong to a process.
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = "settings.json." + std::to_string(gone) + ".tmp";
  const std::string mine = "moregame.json." + std::to_string(::getpid()) + ".tmp";
  const std::string running = "webPoster1.png.1.tmp";  // init never ends
  // None of these has the form of a temporary: the first has no process id, "12ab" is not a
  // number, and the last has no ".tmp" ending.
  const std::string others[] = {"notes.tmp", "settings.json.12ab.tmp", "settings.json"};
  for (const auto& name : {dead, mine, running}) write(name, "half");
  for (const auto& name : others) write(name, "{}");
  files::setWritableDir(dir);
  EXPECT_FALSE(std::filesystem::exists(path(dead)));
  // Exactly one of the six files goes: the one whose process has ended.
  EXPECT_EQ(logsContaining("removed 1 temporaries"), 1u);
  for (const auto& name : {mine, running}) EXPECT_TRUE(std::filesystem::exists(path(name))) << name;
  for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(path(name))) << name;
}

TEST_F(FilesTest, ReadsWholeFilesAndReportsMissingOnes) {
  // The length is given because the text holds a zero byte, where a plain C string would end.
  write("bytes.bin", std::string("a\0b", 3));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::readFile(path("bytes.bin"), bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 0, 'b'}));
  // Starts with old text to show that a failed read empties the output.
  std::string text = "stale";
  EXPECT_FALSE(files::readText(path("missing.json"), text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(files::exists(dir));  // a directory is not a file
  EXPECT_TRUE(files::removeFile(path("bytes.bin")));
  EXPECT_FALSE(files::removeFile(path("bytes.bin")));
}

TEST_F(FilesTest, AssetsAreFoundAlongTheSearchPathInOrder) {
  std::filesystem::create_directories(dir + "/pack1");
  std::filesystem::create_directories(dir + "/pack2");
  write("pack1/button.mp3", "1");
  write("pack2/button.mp3", "2");
  write("pack2/BT_Home.png", "2");
  files::clearSearchPaths();
  // The trailing slash must not turn up as a double slash in the paths found below.
  files::addSearchPath(dir + "/pack1/");
  files::addSearchPath(dir + "/pack2");
  // Both packs have this file, and the folder added first wins.
  EXPECT_EQ(files::fullPathFor("button.mp3"), dir + "/pack1/button.mp3");
  EXPECT_EQ(files::fullPathFor("BT_Home.png"), dir + "/pack2/BT_Home.png");
  EXPECT_EQ(files::fullPathFor("nothing.png"), "");
  EXPECT_EQ(files::fullPathFor(""), "");
  // A full path is not looked up in the search folders: it comes back unchanged if the file exists
  // and empty if not.
  EXPECT_EQ(files::fullPathFor(path("pack2/BT_Home.png")), path("pack2/BT_Home.png"));
  EXPECT_EQ(files::fullPathFor(path("pack2/none.png")), "");
  files::clearSearchPaths();
  EXPECT_EQ(files::fullPathFor("button.mp3"), "");
}

TEST_F(FilesTest, PackagedAssetsAreReadByBareNameAfterTheFoldersBeforeThem) {
  // On the desktop SDL opens a bare name from the working directory, which
  // stands in for the APK's assets here.
  std::filesystem::create_directories(dir + "/folder");
  std::filesystem::create_directories(dir + "/package");
  write("folder/button.mp3", "folder");
  write("package/button.mp3", "package");
  write("package/BT_Home.png", std::string("p\0ng", 4));
  auto cwd = std::filesystem::current_path();
  // Bare names depend on the working directory, so it is kept in cwd and put back at the end.
  std::filesystem::current_path(dir + "/package");
  files::clearSearchPaths();
  files::addSearchPath(dir + "/folder");
  files::addPackagedAssets();

  EXPECT_EQ(files::fullPathFor("button.mp3"), dir + "/folder/button.mp3");
  // A packaged asset is answered with its bare name, since that is what the reading functions open
  // it by.
  EXPECT_EQ(files::fullPathFor("BT_Home.png"), "BT_Home.png");
  EXPECT_TRUE(files::exists("BT_Home.png"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::readFile("BT_Home.png", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'p', 0, 'n', 'g'}));
  EXPECT_EQ(files::fullPathFor("nothing.png"), "");
  EXPECT_FALSE(files::readFile("nothing.png", bytes));
  // The four bytes of the successful read before must be gone.
  EXPECT_TRUE(bytes.empty());
  // Absolute paths (the writable directory) are plain files as before.
  write("settings.json", "{}");
  EXPECT_TRUE(files::readFile(path("settings.json"), bytes));

  files::clearSearchPaths();
  EXPECT_EQ(files::fullPathFor("BT_Home.png"), "BT_Home.png");  // as a path that exists
  // Back in the old directory the same bare name no longer leads to a file, which shows that the
  // answer before came from the working directory.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(files::fullPathFor("BT_Home.png"), "");
}

}  // namespace
}  // namespace vz::testing

namespace vz::testing {
namespace {

using testing_support::finishesWithin;
using testing_support::Hostile;
using testing_support::kHostileFiles;
using testing_support::plantHostile;

// Every file the game reads from the writable folder, with its cap.
struct ReadFile {
  const char* name;
  // The largest size in bytes that the read accepts.
  size_t cap;
};
constexpr ReadFile kReadFiles[] = {
    {"settings.json", 1u << 20},
    {"bannerFile.json", files::kMaxDocumentBytes},
    {"moregame.json", files::kMaxDocumentBytes},
    {"singlegame.json", files::kMaxDocumentBytes},
    {"webPoster1.png", files::kMaxPictureBytes},
    {"RenderedImage.jpg", files::kMaxPictureBytes},
};

TEST_F(FilesTest, WhatStandsUnderAReadFileNameNeverBlocksAndOnlyAWholeFileOfOursIsRead) {
  const std::vector<uint8_t> good(3000, 'g');
  const bool root = ::geteuid() == 0;
  for (const ReadFile& f : kReadFiles) {
    for (const auto& c : kHostileFiles) {
      SCOPED_TRACE(std::string(f.name) + ": " + c.what);
      const std::string at = path(f.name);
      // One byte over the cap is the smallest size that is too large.
      plantHostile(c.kind, at, good, f.cap + 1);
      // Starts with one byte, so that an empty result shows the read has cleared it.
      std::vector<uint8_t> out{'x'};
      files::ReadOutcome outcome;
      // The read runs under a time limit because an ordinary open of a pipe waits until a writer
      // comes.
      ASSERT_TRUE(finishesWithin(
          2, [&] { outcome = files::readFileSilently(at, out, f.cap); }, at));
      switch (c.kind) {
        case Hostile::Truncated:
          EXPECT_EQ(outcome.status, files::ReadStatus::Read);
          // A third of the 3000 bytes, 1000, is left. The read does not judge content, so a
          // shortened file still counts as read, and noticing the loss is up to whoever parses it.
          EXPECT_EQ(out.size(), good.size() / 3);
          break;
        case Hostile::ZeroBytes:
          EXPECT_EQ(outcome.status, files::ReadStatus::Read);
          EXPECT_TRUE(out.empty());
          break;
        case Hostile::Unreadable:
          // Root can open a file whatever its permission bits say.
          EXPECT_EQ(outcome.status, root ? files::ReadStatus::Read : files::ReadStatus::Unreadable);
          break;
        default:
          EXPECT_EQ(outcome.status, files::ReadStatus::Refused) << outcome.why;
          EXPECT_TRUE(out.empty());
      }
    }
  }
  std::filesystem::remove_all(dir + "-outside");
}

TEST_F(FilesTest, ARefusedFileIsLoggedOnceAndReadsAsMissing) {
  const std::string at = path("moregame.json");
  ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
  std::vector<uint8_t> out;
  // Three attempts must leave a single log line, so a file that is asked for again and again does
  // not flood the log.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(files::readFile(at, out, files::kMaxDocumentBytes));
  EXPECT_EQ(logsContaining("moregame.json is refused (it is not a file)"), 1u);
  EXPECT_FALSE(files::readFile(path("nothing.json"), out));
  EXPECT_EQ(logsContaining("nothing.json"), 0u);  // a missing file is no news
}

TEST_F(FilesTest, ALinkIsFollowedOnlyToAFileInsideTheFolder) {
  write("real.json", "inside");
  std::filesystem::create_symlink(path("real.json"), path("moregame.json"));
  // A relative target is resolved from the folder the link stands in, not from the working
  // directory.
  std::filesystem::create_symlink("real.json", path("relative.json"));
  std::filesystem::create_symlink(path("gone.json"), path("dangling.json"));
  std::vector<uint8_t> out;
  EXPECT_TRUE(files::readFileSilently(path("moregame.json"), out).ok());
  EXPECT_EQ(std::string(out.begin(), out.end()), "inside");
  EXPECT_TRUE(files::readFileSilently(path("relative.json"), out).ok());
  // A link inside the folder that leads to nothing counts as a missing file, not as a refused one.
  EXPECT_EQ(files::readFileSilently(path("dangling.json"), out).status, files::ReadStatus::Missing);
  // "..": out of the folder and back into its sibling.
  std::filesystem::create_directory(dir + "-outside");
  std::ofstream(dir + "-outside/secret") << "theirs";
  // The link itself stands in the folder; only following its target shows that it leads out.
  std::filesystem::create_symlink(
      "../" + std::filesystem::path(dir).filename().string() + "-outside/secret",
      path("sneaky.json"));
  EXPECT_EQ(files::readFileSilently(path("sneaky.json"), out).status, files::ReadStatus::Refused);
  std::filesystem::remove_all(dir + "-outside");
}

TEST_F(FilesTest, APlantedTemporaryIsNeverWrittenThrough) {
  // A link under the name of our next temporary, to a file outside.
  std::filesystem::create_directory(dir + "-outside");
  const std::string victim = dir + "-outside/victim";
  std::ofstream(victim) << "keep me";
  const std::string target = path("settings.json");
  std::filesystem::create_symlink(victim, files::temporaryFor(target));
  // The save has to succeed in spite of the link: the link makes way for a fresh temporary and the
  // victim keeps its text.
  ASSERT_TRUE(files::writeFileAtomic(target, "{}", 2));
  std::ifstream in(victim);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "keep me");
  EXPECT_EQ(read("settings.json"), "{}");
  // Had the link been kept and then renamed, the saved file would now be a link itself.
  EXPECT_FALSE(std::filesystem::is_symlink(target));
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::symlink_status(files::temporaryFor(target))));
  // The saved file itself a link outside: the save replaces the link.
  std::filesystem::remove(target);
  std::filesystem::create_symlink(victim, target);
  // The length is that of {"a":1}, 7 bytes without the escapes.
  ASSERT_TRUE(files::writeFileAtomic(target, "{\"a\":1}", 7));
  std::ifstream again(victim);
  std::string still((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(still, "keep me");
  EXPECT_EQ(read("settings.json"), "{\"a\":1}");
  std::filesystem::remove_all(dir + "-outside");
}

TEST_F(FilesTest, StaleTemporariesOfEveryKindAreRemovedAndLinksNotFollowed) {
  // A process id that cannot run: one past the largest the system gives.
  const std::string dead = ".4194305.tmp";
  std::filesystem::create_directory(dir + "-outside");
  std::ofstream(dir + "-outside/kept") << "theirs";
  write("a.json" + dead, "partial");
  // Following this link, or the next one to the whole folder, would delete the file that has to be
  // kept.
  std::filesystem::create_symlink(dir + "-outside/kept", path("b.json" + dead));
  std::filesystem::create_symlink(dir + "-outside", path("c.json" + dead));
  ASSERT_EQ(::mkfifo(path("d.json" + dead).c_str(), 0644), 0);
  // The inner folder makes this directory non-empty, so removing it takes a recursive delete.
  std::filesystem::create_directories(path("e.json" + dead) + "/sub");
  files::setWritableDir(dir);
  // The status of the link itself is asked for, because a plain exists follows links and would
  // call a dangling one absent.
  for (const char* name : {"a.json", "b.json", "c.json", "d.json", "e.json"})
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path(name + dead))))
        << name;
  EXPECT_TRUE(std::filesystem::exists(dir + "-outside/kept"));
  std::filesystem::remove_all(dir + "-outside");
}

}  // namespace
}  // namespace vz::testing
