// The settings store on whatever bytes "settings.json" may hold: what the
// reader takes must be written, read back as the very same values and
// written again as the very same text; through the store itself, a load
// followed by a save must leave a file the next load reads whole.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/platform/settings_codec.h"
#include "fuzz/fuzz_check.h"

using namespace vz;
using fuzz::require;
namespace codec = vz::settings_codec;

namespace {

std::string dir;

void writeRaw(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  require(f != nullptr, "the fuzz directory takes files");
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void codecRoundTrip(const std::string& text, codec::Values& first, bool& readable) {
  codec::ReadResult read = codec::read(text, first);
  readable = read.ok;
  if (!read.ok) {
    require(first.empty(), "an unreadable text gives no values");
    return;
  }
  std::string written, reason;
  require(codec::write(first, written, reason), "every value read can be written");
  codec::Values again;
  codec::ReadResult reread = codec::read(written, again);
  require(reread.ok && reread.skipped.empty(), "what is written reads back whole");
  require(again == first, "what is written reads back as the same values");
  std::string rewritten;
  require(codec::write(again, rewritten, reason) && rewritten == written,
          "a second save writes the same text");
}

void storeRoundTrip(const uint8_t* data, size_t size, const codec::Values& first, bool readable) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  const std::string path = files::writablePath("settings.json");
  writeRaw(path, data, size);
  Settings& settings = Settings::shared();
  settings.clearInMemory();
  settings.load();
  settings.setString("fuzz.marker", "saved");
  require(settings.flush(), "the store saves what it loaded");
  settings.clearInMemory();
  settings.load();
  require(!fs::exists(files::writablePath("settings.json.corrupt"), ec) || !readable ||
              size > kMaxSettingsFileBytes,
          "a readable file is not moved aside");
  require(settings.getString("fuzz.marker") == "saved", "the save is read back");
  std::string text;
  require(files::readText(path, text), "the saved file is there");
  codec::Values saved;
  require(codec::read(text, saved).ok, "the saved file reads whole");
  codec::Values expected = readable ? first : codec::Values{};
  // (A file the store finds too large is set aside before it is read.)
  if (size > kMaxSettingsFileBytes) expected.clear();
  expected["fuzz.marker"] = std::string("saved");
  require(saved == expected, "the save holds exactly what was loaded");
}

}  // namespace

namespace vz::fuzz {
void setUp() {
  // On a memory-backed folder when there is one: every save is flushed to disk.
  std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  dir = base + "/vz-fuzz-settings-" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  files::setWritableDir(dir);
}
}  // namespace vz::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  codec::Values first;
  bool readable = false;
  codecRoundTrip(text, first, readable);
  storeRoundTrip(data, size, first, readable);
  return 0;
}
