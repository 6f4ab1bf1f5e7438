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
// there (temporaryFor of a process that no longer runs) are removed.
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
bool readFile(const std::string& path, std::vector<uint8_t>& out);
bool readText(const std::string& path, std::string& out);
// Atomic: temporary file beside it (temporaryFor), flush to disk, rename. A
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
