// The key-value settings store. Kept as one JSON object in "settings.json" in
// the writable directory (settings_codec.h: every number reads back exactly,
// nothing is written that would not read back). Writes are atomic
// (temporary file, flush, rename) and coalesced to at most one per frame (the
// director calls flushIfDirty). A read of a key never written yields false /
// 0 / 0.0 / "". A file that cannot be used (unreadable, far too large, or a
// directory standing under its name) gives defaults, is logged and is kept
// aside as "settings.json.corrupt"; the two before it move on to
// "settings.json.corrupt.1" and ".2". A member the store cannot hold (a list,
// a number beyond the range of a double) is logged and left out; the others
// are kept. A file that is there but may not be read (permission denied,
// an I/O error) is not corrupt: this run plays with defaults, keeps what is
// set in memory and neither moves the file nor writes over it.
#pragma once

#include <memory>
#include <string>

namespace vz {

// A settings file is a few kilobytes; a larger one than this is not ours.
inline constexpr unsigned long long kMaxSettingsFileBytes = 1 << 20;

class Settings {
 public:
  static Settings& shared();

  // Loads from the writable directory (called once at start-up, and by tests).
  void load();

  bool getBool(const std::string& key, bool fallback = false) const;
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;

  // Each set is traced as `setting` (key, value).
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool isDirty() const;
  // Once a frame: writes the file if anything changed; returns false if it
  // is not saved (the values stay in memory; after a failed write the next
  // attempt waits about 60 frames). Each new kind of failure is logged once.
  bool flushIfDirty();
  // Writes now if anything changed, without waiting out a failed write's
  // retry pause (shutdown, the host pausing the app).
  bool flush();
  // Forgets every value in memory (tests); does not touch the file.
  void clearInMemory();

 private:
  Settings();
  ~Settings();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vz
