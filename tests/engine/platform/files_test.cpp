/*
 * Runs the file functions against the fixture's temporary directory: choosing the writable
 * directory, atomic writes, sweeping up leftovers, whole-file reads and asset lookup. Results are
 * checked on disk and through the trace events the fixture records, where writes appear as "file"
 * and log lines as "log". The environment, the working directory and the search paths belong to
 * the whole process, so a test that changes them affects those after it unless it puts them back.
 */
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/platform/platform_fixture.h"

namespace vz::testing {
namespace {

using FilesTest = PlatformFixture;

TEST_F(FilesTest, TheDefaultWritableDirFollowsTheUsersDataDirectory) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because `setenv` may invalidate the pointer that `getenv` returned. Later `oldXdg` is
  // only compared with null, to tell whether the variable was set.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
  files::setWritableDir("");
  EXPECT_EQ(files::writableDir(), dir + "/xdg/vizedavere");
  // The fixture's directory had no `xdg` folder, so the missing parent was created too.
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/xdg/vizedavere"));

  unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string savedHome = home ? home : "";
  setenv("HOME", (dir + "/home").c_str(), 1);
  files::setWritableDir("");
  EXPECT_EQ(files::writableDir(), dir + "/home/.local/share/vizedavere");

  setenv("HOME", savedHome.c_str(), 1);
  // If the variable was not set at the start, the `unsetenv` above has already restored that.
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  files::setWritableDir(dir + "/");
  EXPECT_EQ(files::writableDir(), dir);  // a trailing slash is dropped
  EXPECT_EQ(files::writablePath("RenderedImage.jpg"), dir + "/RenderedImage.jpg");
}

TEST_F(FilesTest, AtomicWritesReplaceTheFileAndTraceWritableFiles) {
  const std::string target = files::writablePath("moregame.json");
  ASSERT_TRUE(files::writeFileAtomic(target, "first", 5));
  ASSERT_TRUE(files::writeFileAtomic(target, std::vector<uint8_t>{'2', 'n', 'd'}));
  EXPECT_EQ(read("moregame.json"), "2nd");
  EXPECT_FALSE(files::exists(files::temporaryFor(target)));
  // One event for each write, in order, so index 1 is the second write: 3 bytes, under the name
  // without its directory.
  auto written = named("file");
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1].get("name"), "moregame.json");
  EXPECT_EQ(written[1].get("bytes"), "3");

  // Outside the writable directory nothing is traced.
  std::filesystem::create_directory(dir + "-outside");
  // A sibling whose path begins with the same text as `dir`. A bare prefix comparison without the
  // slash would take it for a file inside.
  std::string outside = dir + "-outside/x.bin";
  EXPECT_TRUE(files::writeFileAtomic(outside, "x", 1));
  EXPECT_EQ(named("file").size(), 2u);
  // `TearDown` removes only `dir`, so the sibling has to go here.
  std::filesystem::remove_all(dir + "-outside");
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::string target = files::writablePath("bannerFile.json");
  ASSERT_TRUE(files::writeFileAtomic(target, "old", 3));
  // A directory in the temporary's place makes opening it for writing fail, even for root, whom
  // file permissions would not stop.
  ASSERT_TRUE(std::filesystem::create_directory(files::temporaryFor(target)));
  EXPECT_FALSE(files::writeFileAtomic(target, "new", 3));
  EXPECT_EQ(read("bannerFile.json"), "old");
  EXPECT_EQ(logsContaining("cannot write"), 1u);
  std::filesystem::remove(files::temporaryFor(target));

  EXPECT_FALSE(files::writeFileAtomic(dir + "/no/such/dir/file", "x", 1));
  EXPECT_FALSE(files::exists(files::temporaryFor(dir + "/no/such/dir/file")));
}

TEST_F(FilesTest, TwoProcessesWritingOneFileLeaveOneWholeVersionOrTheOther) {
  // Two copies of the game on one data directory save at the same moments.
  const std::string target = files::writablePath("settings.json");
  // The two versions differ in letter and in length, so a mixture or a cut-off copy equals
  // neither.
  const std::string mine(256 * 1024, 'p'), theirs(128 * 1024, 'c');
  auto writeAndCheck = [&target, &mine, &theirs](const std::string& text) {
    int torn = 0;
    for (int i = 0; i < 200; ++i) {
      files::writeFileAtomic(target, text.data(), text.size());
      std::string now;
      files::readText(target, now);
      // Either version is right, since the other process may have replaced the file between this
      // write and this read. A missing or empty file counts as torn.
      if (now != mine && now != theirs) ++torn;
    }
    return torn;
  };
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // `_exit` keeps the child from returning into the test runner, where it would run the fixture's
  // `TearDown` and delete the directory under the parent. Its result travels in the exit status,
  // as a failed expectation in the child would not reach the parent.
  if (child == 0) _exit(writeAndCheck(theirs) == 0 ? 0 : 1);
  int tornHere = writeAndCheck(mine);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(tornHere, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process read torn files";
  // Both processes have finished by now, so a temporary that either left would show up as a second
  // entry.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind";
}

TEST_F(FilesTest, TemporariesOfWritesThatNeverFinishedAreRemovedWhenTheDirectoryIsSet) {
  // A process that has ended, as a copy of the game killed mid-write has.
  pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  // Until it is reaped, an ended child remains as a zombie and its process id still counts as
  // existing.
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  // A temporary is named after its target, then the writer's process id, then `.tmp`. The id
  // decides whether the writer can still be at work.
  const std::string dead = "settings.json." + std::to_string(gone) + ".tmp";
  const std::string mine = "moregame.json." + std::to_string(::getpid()) + ".tmp";
  const std::string running = "webPoster1.png.1.tmp";  // init never ends
  // None of these has a process id in that place: the first lacks one, `12ab` is not a number and
  // the last is an ordinary file.
  const std::string others[] = {"notes.tmp", "settings.json.12ab.tmp", "settings.json"};
  for (const auto& name : {dead, mine, running}) write(name, "half");
  for (const auto& name : others) write(name, "{}");
  // `SetUp` has already set this same directory while it was empty; setting it again must sweep
  // again. Of the six files, only the one of the ended process goes.
  files::setWritableDir(dir);
  EXPECT_FALSE(std::filesystem::exists(path(dead)));
  EXPECT_EQ(logsContaining("removed 1 temporaries"), 1u);
  for (const auto& name : {mine, running}) EXPECT_TRUE(std::filesystem::exists(path(name))) << name;
  for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(path(name))) << name;
}

TEST_F(FilesTest, ReadsWholeFilesAndReportsMissingOnes) {
  // The length is given because the string would otherwise stop at the zero byte.
  write("bytes.bin", std::string("a\0b", 3));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::readFile(path("bytes.bin"), bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'a', 0, 'b'}));
  // Filled beforehand to show that a failed read empties the output instead of leaving old
  // content.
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
  // One folder is added with a trailing slash and one without; both give paths with a single
  // slash. `button.mp3` is in both, and the folder added first wins.
  files::addSearchPath(dir + "/pack1/");
  files::addSearchPath(dir + "/pack2");
  EXPECT_EQ(files::fullPathFor("button.mp3"), dir + "/pack1/button.mp3");
  EXPECT_EQ(files::fullPathFor("BT_Home.png"), dir + "/pack2/BT_Home.png");
  EXPECT_EQ(files::fullPathFor("nothing.png"), "");
  EXPECT_EQ(files::fullPathFor(""), "");
  // An absolute path is not looked up in the folders: it comes back unchanged if the file exists.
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
  std::filesystem::current_path(dir + "/package");
  files::clearSearchPaths();
  files::addSearchPath(dir + "/folder");
  files::addPackagedAssets();

  EXPECT_EQ(files::fullPathFor("button.mp3"), dir + "/folder/button.mp3");
  // A packaged asset keeps its bare name, with no folder put before it, and the calls below accept
  // that name as it is.
  EXPECT_EQ(files::fullPathFor("BT_Home.png"), "BT_Home.png");
  EXPECT_TRUE(files::exists("BT_Home.png"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(files::readFile("BT_Home.png", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'p', 0, 'n', 'g'}));
  EXPECT_EQ(files::fullPathFor("nothing.png"), "");
  // `bytes` still holds the four bytes of the previous read, so this also shows that a failed read
  // clears it.
  EXPECT_FALSE(files::readFile("nothing.png", bytes));
  EXPECT_TRUE(bytes.empty());
  // Absolute paths (the writable directory) are plain files as before.
  write("settings.json", "{}");
  EXPECT_TRUE(files::readFile(path("settings.json"), bytes));

  files::clearSearchPaths();
  EXPECT_EQ(files::fullPathFor("BT_Home.png"), "BT_Home.png");  // as a path that exists
  // Must come before `TearDown` deletes the directory, or the process would be left in one that no
  // longer exists.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(files::fullPathFor("BT_Home.png"), "");
}

}  // namespace
}  // namespace vz::testing
