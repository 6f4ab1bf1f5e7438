// Files: the writable directory, whole-file reads and writes, and the asset
// search path (assets are found by bare file name).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vz::files {

// The writable directory (created if missing). The runner sets it from
// --data-dir; the default is the user's data directory:
// $XDG_DATA_HOME/vizedavere, else ~/.local/share/vizedavere. "" = the default.
// Temporaries that a copy of the game killed in the middle of a write left
// there (temporaryFor of a process that no longer runs: a file, a link, a
// directory, whatever stands under such a name) are removed.
void setWritableDir(const std::string& dir);
std::string writableDir();
// writableDir() + "/" + name.
std::string writablePath(const std::string& name);

// Asset search path: directories searched in order for a bare name.
void addSearchPath(const std::string& dir);
// Adds the app's own package to the search path: a bare name is opened
// through SDL's file opening, which on Android reads the APK's assets (after
// the app's files folder); fullPathFor then gives the bare name, which
// readFile, exists, fonts and sounds all open the same way.
void addPackagedAssets();
void clearSearchPaths();
// The full path of an asset or a path that exists as given; "" if not found.
std::string fullPathFor(const std::string& name);

bool exists(const std::string& path);

// The largest file of each kind that is read whole. A file beyond its cap is
// refused, not read in part.
inline constexpr size_t kMaxAssetBytes = 64u << 20;    // our own pictures, sounds, fonts
inline constexpr size_t kMaxDocumentBytes = 1u << 20;  // the promotion's documents
inline constexpr size_t kMaxPictureBytes = 16u << 20;  // posters, the dish photo

// What reading a file came to.
enum class ReadStatus {
  Read,        // `out` holds the whole file
  Missing,     // nothing under the name
  Refused,     // something stands there that is not ours to read (see `why`)
  Unreadable,  // a file that cannot be opened or read (permission, I/O)
};
struct ReadOutcome {
  ReadStatus status = ReadStatus::Missing;
  std::string why;  // for Refused and Unreadable
  bool ok() const { return status == ReadStatus::Read; }
};

// Reads a whole file without ever blocking on what stands under the name:
// opened without blocking and without following a last link, only a regular
// file is read (never a FIFO, device, socket or directory), and at most
// `maxBytes`. In the writable directory a symbolic link is followed only to
// a file inside that directory. Nothing is logged (safe on any thread).
ReadOutcome readFileSilently(const std::string& path, std::vector<uint8_t>& out,
                             size_t maxBytes = kMaxAssetBytes);
// Logs a refused or unreadable file once (per file and reason), on the main
// thread; a missing or read file logs nothing.
void reportRead(const std::string& path, const ReadOutcome& outcome);
// readFileSilently then reportRead: false (nothing in `out`) unless read.
bool readFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes = kMaxAssetBytes);
bool readText(const std::string& path, std::string& out, size_t maxBytes = kMaxAssetBytes);
// Atomic: temporary file beside it (temporaryFor, created afresh without
// following a link, so nothing planted under its name is written through),
// flush to disk, rename: the rename is the only step that changes `path`. A
// file in the writable directory is traced as `file` (name, bytes). A
// failure is logged once per file and kind of failure (the errno), until a
// write of that file works again; `error` (when given) receives the errno.
// The temporary this process writes `path` through: "PATH.PID.tmp".
std::string temporaryFor(const std::string& path);
bool writeFileAtomic(const std::string& path, const void* data, size_t size, int* error = nullptr);
bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& data);
// The same write with nothing logged or traced (safe on any thread): 0 when
// written, else the errno. reportWrite, on the main thread, then logs the
// failure or traces the file as writeFileAtomic does.
int writeFileAtomicSilently(const std::string& path, const void* data, size_t size);
void reportWrite(const std::string& path, size_t size, int error);
bool removeFile(const std::string& path);

}  // namespace vz::files
