/*
 * Runs the built runner as a separate process, headless and with SDL's offscreen video and dummy
 * audio drivers, and judges it from outside by its exit code, its output and the files it leaves.
 * Each test gets its own temporary folder, which holds the scripts it feeds in and the data, trace
 * and screenshot that come out. The path goes through runner(), which builds a shell command line,
 * to runProcess.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/runner/run_process.h"

namespace vz::testing {
namespace {

class RunnerRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vz-runner-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The name may include a subfolder, but that folder must already exist, since ofstream does not
  // create it.
  void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name) << text;
  }
  // The variables before the program name apply to this one process only. The arguments go to the
  // shell unquoted, so a path with a space in it would be split in two.
  ProcessResult runner(const std::string& args) {
    return runProcess(std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") +
                      VZ_RUNNER_EXE + " " + args);
  }

  std::string dir;
};

TEST_F(RunnerRoundTrip, AHeadlessRunWithAScriptWritesAValidTraceAndASummary) {
  writeFile("input.txt",
            "# tap, drag and the back key\n"
            "0.5 down 384 512\n"
            "+0.1 move 400 500\n"
            "+0.1 up 400 500\n"
            "1.5 key back\n");
  ProcessResult r =
      runner("--headless --seconds 2 --trace " + dir + "/t.jsonl --script " + dir +
             "/input.txt --data-dir " + dir + "/data --screenshot " + dir + "/shot.png@1");
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::ifstream trace(dir + "/t.jsonl");
  std::string line;
  int lines = 0;
  double lastT = 0;
  bool sawNativeInit = false;
  while (std::getline(trace, line)) {
    ++lines;
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    ASSERT_FALSE(doc.HasParseError()) << "line " << lines << ": " << line;
    ASSERT_TRUE(doc.IsObject()) << line;
    ASSERT_TRUE(doc.HasMember("t") && doc["t"].IsNumber()) << line;
    ASSERT_TRUE(doc.HasMember("ev") && doc["ev"].IsString()) << line;
    EXPECT_GE(doc["t"].GetDouble(), lastT) << line;
    lastT = doc["t"].GetDouble();
    // The message is read only once the event is known to be a log, as other events need not have
    // that member.
    if (std::string(doc["ev"].GetString()) == "log" &&
        std::string(doc["msg"].GetString()).find("vzNativeInit") != std::string::npos)
      sawNativeInit = true;
  }
  EXPECT_GT(lines, 0);
  EXPECT_TRUE(sawNativeInit);
  // No event may lie beyond the two seconds of the run; the small margin allows for rounding when
  // frame times are added up.
  EXPECT_LE(lastT, 2.0 + 1e-3);

  // 1/60 s frames by default headless: two seconds are 120 frames.
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(r.out, m,
                        std::regex(R"(frames 120, game 2\.000 s, wall [0-9.]+ s, )"
                                   R"(frame mean [0-9.]+ ms, p99 [0-9.]+ ms, longest [0-9.]+ ms)")))
      << r.out;

  // A GL context gives a PNG of the frame; logic-only runs say why there is none.
  if (r.err.find("logic-only") == std::string::npos) {
    std::ifstream shot(dir + "/shot.png", std::ios::binary);
    // Starts as zeros, so a screenshot that is absent or too short fails the comparison instead of
    // comparing leftover memory.
    char magic[4] = {};
    shot.read(magic, 4);
    // A PNG file starts with a byte that is not text, followed by the letters PNG, hence the
    // comparison from the second byte.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << r.err;
  }
}

TEST_F(RunnerRoundTrip, AStoredSettingsFileNestedVeryDeepIsSetAsideAndTheGameStarts) {
  // Once such a file crashed every start: the game could not be opened again.
  std::filesystem::create_directories(dir + "/data");
  // 300000 arrays opened and never closed: a parser that calls itself for each level would use up
  // its stack long before it found the text malformed.
  writeFile("data/settings.json", "{\"isSound\": " + std::string(300000, '[') + "}");
  // The first launch meets the damaged file, the second starts from what the first one left
  // behind.
  for (int launch = 0; launch < 2; ++launch) {
    ProcessResult r =
        runner("--headless --frames 10 --data-dir " + dir + "/data --trace " + dir + "/t.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream trace(dir + "/t.jsonl");
    std::stringstream text;
    text << trace.rdbuf();
    EXPECT_NE(text.str().find(R"("ev":"scene","name":"Splash")"), std::string::npos);
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/settings.json.corrupt"));
  std::ifstream saved(dir + "/data/settings.json");
  std::stringstream text;
  text << saved.rdbuf();
  // A new settings file has taken the place of the damaged one and marks the game as not yet
  // played.
  EXPECT_NE(text.str().find(R"("isFirstTime": true)"), std::string::npos) << text.str();
}

TEST_F(RunnerRoundTrip, FixedStepsAndFrameCountsStopTheRun) {
  ProcessResult r = runner("--headless --frames 5 --fixed-dt 0.1 --data-dir " + dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Five frames of 0.1 s make 0.5 s of game time, however long the run really took.
  EXPECT_NE(r.out.find("frames 5, game 0.500 s"), std::string::npos) << r.out;
}

TEST_F(RunnerRoundTrip, BadArgumentsAndScriptsExitNonZeroWithAClearMessage) {
  // The first event is valid and the second is not, so the message has to name the script's second
  // line.
  writeFile("bad.txt", "0.5 down 1 2\n1.0 press 3 4\n");
  struct Case {
    std::string args;
    const char* message;
  };
  const Case cases[] = {
      {"--headless --bogus", "unknown option --bogus"},
      {"--headless --frames many", "bad value for --frames 'many'"},
      {"--headless --script " + dir + "/bad.txt", "bad.txt: line 2: unknown event 'press'"},
      {"--headless --script " + dir + "/none.txt", "cannot read the script"},
      {"--headless --trace " + dir + "/no/such/dir/t.jsonl", "cannot write the trace"},
  };
  for (const auto& c : cases) {
    // The data folder is added to all of these cases, so that a run that got further than expected
    // would still write inside the temporary folder.
    ProcessResult r = runner(c.args + " --data-dir " + dir);
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
  // After a bad option the usage goes to standard error; when asked for with --help it goes to
  // standard output, with exit code 0.
  ProcessResult bad = runner("--bogus");
  EXPECT_NE(bad.err.find("usage: vizedavere"), std::string::npos);
  ProcessResult help = runner("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--screenshot FILE@T"), std::string::npos);
}

}  // namespace
}  // namespace vz::testing
