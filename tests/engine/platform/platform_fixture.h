// A fresh writable directory per test and a recorder of the trace events.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"

namespace vz::testing {

// `SetUp` creates `dir`, makes it the writable directory and then starts recording trace events,
// which `named()` and `logsContaining()` filter. `path()`, `read()` and `write()` take names
// relative to `dir`. The listener captures `this`, so `TearDown` must remove it before the fixture
// is destroyed.
class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array, not a pointer to a literal, because `mkdtemp` writes the chosen name over the six
    // X's.
    char pattern[] = "/tmp/vz-platform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    files::setWritableDir(dir);
    listener = trace::addListener([this](const trace::Event& e) { events.push_back(e); });
    setLogToStderr(false);
    Settings::shared().load();
  }
  void TearDown() override {
    setLogToStderr(true);
    trace::removeListener(listener);
    // The settings object is shared by the whole process, so values left in it would reach the
    // next test.
    Settings::shared().clearInMemory();
    std::filesystem::remove_all(dir);
  }

  std::vector<trace::Event> named(const std::string& ev) const {
    std::vector<trace::Event> out;
    for (const auto& e : events)
      if (e.ev == ev) out.push_back(e);
    return out;
  }
  // Log lines that contain `text`.
  size_t logsContaining(const std::string& text) const {
    // Counts events, not occurrences: a line containing the text twice adds one.
    size_t n = 0;
    for (const auto& e : named("log"))
      if (e.get("msg").find(text) != std::string::npos) ++n;
    return n;
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string read(const std::string& name) const {
    // A file that cannot be read gives an empty string, the same as an empty file.
    std::string text;
    files::readText(path(name), text);
    return text;
  }
  void write(const std::string& name, const std::string& text) const {
    std::FILE* f = std::fopen(path(name).c_str(), "wb");
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }

  std::string dir;
  int listener = 0;
  std::vector<trace::Event> events;
};

}  // namespace vz::testing
