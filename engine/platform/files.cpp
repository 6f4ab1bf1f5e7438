#include "engine/platform/files.h"

#include <SDL_rwops.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace vz::files {
namespace {

// The file layer's own state: where the game may write and where assets are
// looked up. Guarded because HTTP completions may write from other threads.
struct State {
  std::mutex mutex;
  std::string writableDir;
  std::vector<std::string> searchPaths;  // "" = the app's package
  bool packaged = false;
  // The kind of failure (errno) last logged for each file that fails to save.
  std::map<std::string, int> failing;
};

State& state() {
  static State s;
  return s;
}

std::string withoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string defaultWritableDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/vizedavere";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/vizedavere";
  return "vizedavere-data";
}

bool isRelative(const std::string& path) { return !path.empty() && path[0] != '/'; }

bool packagedAssetsOn() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.packaged;
}

// A bare name in the app's package, through SDL's file opening.
bool readPackaged(const std::string& name, std::vector<uint8_t>& out) {
  SDL_RWops* in = SDL_RWFromFile(name.c_str(), "rb");
  if (!in) return false;
  uint8_t buf[64 * 1024];
  size_t n;
  while ((n = SDL_RWread(in, buf, 1, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  SDL_RWclose(in);
  return true;
}

bool packagedExists(const std::string& name) {
  SDL_RWops* in = SDL_RWFromFile(name.c_str(), "rb");
  if (!in) return false;
  SDL_RWclose(in);
  return true;
}

// mkdir -p; true if the directory exists afterwards.
bool makeDirs(const std::string& dir) {
  if (dir.empty()) return false;
  for (size_t i = 1; i <= dir.size(); ++i) {
    if (i == dir.size() || dir[i] == '/') {
      std::string part = dir.substr(0, i);
      if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The name relative to the writable directory, or "" if `path` is not in it.
std::string nameInWritableDir(const std::string& path) {
  std::string dir = writableDir() + "/";
  if (path.compare(0, dir.size(), dir) != 0) return "";
  return path.substr(dir.size());
}

// Logs a failed write unless the same file failed the same way last time,
// so a save retried every second logs one line, not one a second.
void reportWriteFailure(const std::string& path, int err) {
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    auto [it, first] = s.failing.try_emplace(path, err);
    if (!first && it->second == err) return;
    it->second = err;
  }
  log("files: cannot write %s: %s", path.c_str(), std::strerror(err));
}

void reportWriteSuccess(const std::string& path) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.failing.erase(path);
}

// Makes the rename itself durable; failure only weakens durability.
void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The process a temporary "NAME.PID.tmp" belongs to; 0 if the name is none.
pid_t writerOf(const std::string& name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= kSuffix.size() ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return 0;
  const size_t end = name.size() - kSuffix.size();
  const size_t dot = name.rfind('.', end - 1);
  if (dot == std::string::npos || dot == 0 || dot + 1 == end) return 0;
  long long pid = 0;
  for (size_t i = dot + 1; i < end; ++i) {
    if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return static_cast<pid_t>(pid);
}

// Removes what writes killed midway left behind: a temporary whose process
// is gone (another copy of the game that still runs keeps its own).
void removeStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  int removed = 0;
  while (dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    const pid_t pid = writerOf(name);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string path = dir + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
      ++removed;
  }
  ::closedir(d);
  if (removed > 0) log("files: removed %d temporaries of writes that never finished", removed);
}

}  // namespace

void setWritableDir(const std::string& dir) {
  std::string clean = withoutTrailingSlash(dir.empty() ? defaultWritableDir() : dir);
  if (!makeDirs(clean)) log("files: cannot create the writable directory %s", clean.c_str());
  removeStaleTemporaries(clean);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.writableDir = clean;
}

std::string writableDir() {
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (!s.writableDir.empty()) return s.writableDir;
  }
  setWritableDir("");
  std::lock_guard lock(s.mutex);
  return s.writableDir;
}

std::string writablePath(const std::string& name) { return writableDir() + "/" + name; }

void addSearchPath(const std::string& dir) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.searchPaths.push_back(withoutTrailingSlash(dir));
}

void addPackagedAssets() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.searchPaths.push_back("");
  s.packaged = true;
}

void clearSearchPaths() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.searchPaths.clear();
  s.packaged = false;
}

std::string fullPathFor(const std::string& name) {
  if (name.empty()) return "";
  if (name[0] == '/') return exists(name) ? name : "";
  std::vector<std::string> dirs;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    dirs = s.searchPaths;
  }
  for (const auto& dir : dirs) {
    std::string candidate = dir.empty() ? name : dir + "/" + name;
    if (exists(candidate)) return candidate;
  }
  return exists(name) ? name : "";
}

bool exists(const std::string& path) {
  struct stat st {};
  if (!path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
  return isRelative(path) && packagedAssetsOn() && packagedExists(path);
}

bool readFile(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  if (isRelative(path) && packagedAssetsOn()) return readPackaged(path, out);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buf[64 * 1024];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

bool readText(const std::string& path, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes)) {
    out.clear();
    return false;
  }
  out.assign(bytes.begin(), bytes.end());
  return true;
}

std::string temporaryFor(const std::string& path) {
  // One temporary per process: two copies of the game on one data directory
  // never write into each other's temporary (and rename a mix of both).
  return path + "." + std::to_string(::getpid()) + ".tmp";
}

int writeFileAtomicSilently(const std::string& path, const void* data, size_t size) {
  const std::string temp = temporaryFor(path);
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return errno ? errno : EIO;
  int err = 0;
  auto check = [&err](bool stepOk) {
    if (!stepOk && err == 0) err = errno ? errno : EIO;
    return stepOk;
  };
  bool ok = check(size == 0 || std::fwrite(data, 1, size, f) == size);
  ok = check(std::fflush(f) == 0) && ok;
  ok = check(::fsync(fileno(f)) == 0) && ok;
  ok = check(std::fclose(f) == 0) && ok;
  ok = ok && check(std::rename(temp.c_str(), path.c_str()) == 0);
  if (!ok) {
    // The old file, if any, is untouched; only the partial temporary goes.
    std::remove(temp.c_str());
    return err;
  }
  syncDirectory(directoryOf(path));
  return 0;
}

void reportWrite(const std::string& path, size_t size, int error) {
  if (error != 0) {
    reportWriteFailure(path, error);
    return;
  }
  reportWriteSuccess(path);
  std::string name = nameInWritableDir(path);
  if (!name.empty()) trace::emit("file", {{"name", name}, {"bytes", size}});
}

bool writeFileAtomic(const std::string& path, const void* data, size_t size, int* error) {
  int e = writeFileAtomicSilently(path, data, size);
  reportWrite(path, size, e);
  if (error) *error = e;
  return e == 0;
}

bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& data) {
  return writeFileAtomic(path, data.data(), data.size());
}

bool removeFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

}  // namespace vz::files
