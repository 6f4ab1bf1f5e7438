#include "engine/platform/files.h"

#include <SDL_rwops.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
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
  // Files refused or unreadable, each with its reason, logged once.
  std::set<std::pair<std::string, std::string>> refusedLogged;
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

std::string largerThan(size_t maxBytes) {
  return "it is larger than " + std::to_string(maxBytes) + " bytes";
}

// A bare name in the app's package, through SDL's file opening.
ReadOutcome readPackaged(const std::string& name, std::vector<uint8_t>& out, size_t maxBytes) {
  SDL_RWops* in = SDL_RWFromFile(name.c_str(), "rb");
  if (!in) return {ReadStatus::Missing, ""};
  uint8_t buf[64 * 1024];
  size_t n;
  ReadOutcome outcome{ReadStatus::Read, ""};
  while ((n = SDL_RWread(in, buf, 1, sizeof buf)) > 0) {
    if (out.size() + n > maxBytes) {
      outcome = {ReadStatus::Refused, largerThan(maxBytes)};
      break;
    }
    out.insert(out.end(), buf, buf + n);
  }
  SDL_RWclose(in);
  if (!outcome.ok()) out.clear();
  return outcome;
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

// The writable directory as set, without making one (any thread); "" if
// none is set yet.
std::string writableDirIfSet() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.writableDir;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// What an errno from opening or reading comes to.
ReadOutcome failedWith(int err) {
  if (err == ENOENT || err == ENOTDIR) return {ReadStatus::Missing, ""};
  if (err == ELOOP) return {ReadStatus::Refused, "it is a link"};
  return {ReadStatus::Unreadable, std::strerror(err)};
}

// For a path in the writable directory: the path to open, with a link
// followed only to a file inside the directory. "" with `outcome` set when
// there is nothing to open.
std::string resolvedInside(const std::string& path, const std::string& dir, ReadOutcome& outcome) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    outcome = failedWith(errno);
    return "";
  }
  if (!S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) {
    outcome = failedWith(errno);  // a dangling link is a missing file
    return "";
  }
  std::string target = real;
  std::free(real);
  char* realDir = ::realpath(dir.c_str(), nullptr);
  const std::string inside = realDir ? std::string(realDir) + "/" : dir + "/";
  std::free(realDir);
  if (!startsWith(target, inside)) {
    outcome = {ReadStatus::Refused, "it links outside the data folder"};
    return "";
  }
  return target;
}

// Reads what `fd` (a regular file of `size` bytes) holds, refusing it when
// it has grown past `maxBytes` since.
ReadOutcome readOpened(int fd, size_t size, size_t maxBytes, std::vector<uint8_t>& out) {
  out.resize(size);
  size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      if (out.size() >= maxBytes + 1) break;
      out.resize(std::min(maxBytes + 1, out.size() + 64 * 1024));
    }
    const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failedWith(errno);
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > maxBytes) return {ReadStatus::Refused, largerThan(maxBytes)};
  out.resize(have);
  return {ReadStatus::Read, ""};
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

// Removes whatever stands under `path`: a link itself (never what it points
// to), a file, a FIFO; a directory with all it holds only when `directories`.
void removeEntry(const std::string& path, bool directories) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    ::unlink(path.c_str());
    return;
  }
  if (!directories) return;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

// Creates the temporary afresh: never through a link planted under its name,
// never into a file another open still writes. Whatever stood there (a try
// of ours cut short, or something planted) is removed first; a directory
// under the name is left, and the write fails.
int openTemporary(const std::string& temp) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
  int fd = ::open(temp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST) {
    removeEntry(temp, false);
    fd = ::open(temp.c_str(), kFlags, 0644);
  }
  return fd;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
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
    removeEntry(path, true);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) ++removed;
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

ReadOutcome readFileSilently(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  out.clear();
  if (path.empty()) return {ReadStatus::Missing, ""};
  if (isRelative(path) && packagedAssetsOn()) return readPackaged(path, out, maxBytes);
  // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  std::string target = path;
  const std::string dir = writableDirIfSet();
  if (!dir.empty() && startsWith(path, dir + "/")) {
    ReadOutcome outcome;
    target = resolvedInside(path, dir, outcome);
    if (target.empty()) return outcome;
    flags |= O_NOFOLLOW;  // a link swapped in since is not followed
  }
  const int fd = ::open(target.c_str(), flags);
  if (fd < 0) return failedWith(errno);
  struct stat st {};
  ReadOutcome outcome;
  if (::fstat(fd, &st) != 0)
    outcome = failedWith(errno);
  else if (!S_ISREG(st.st_mode))
    outcome = {ReadStatus::Refused, "it is not a file"};
  else if (static_cast<uintmax_t>(st.st_size) > maxBytes)
    outcome = {ReadStatus::Refused, largerThan(maxBytes)};
  else
    outcome = readOpened(fd, static_cast<size_t>(st.st_size), maxBytes, out);
  ::close(fd);
  if (!outcome.ok()) out.clear();
  return outcome;
}

void reportRead(const std::string& path, const ReadOutcome& outcome) {
  if (outcome.status == ReadStatus::Read || outcome.status == ReadStatus::Missing) return;
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (!s.refusedLogged.emplace(path, outcome.why).second) return;
  }
  log("files: %s %s (%s); treated as missing", path.c_str(),
      outcome.status == ReadStatus::Refused ? "is refused" : "cannot be read", outcome.why.c_str());
}

bool readFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes) {
  ReadOutcome outcome = readFileSilently(path, out, maxBytes);
  reportRead(path, outcome);
  return outcome.ok();
}

bool readText(const std::string& path, std::string& out, size_t maxBytes) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes, maxBytes)) {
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
  const int fd = openTemporary(temp);
  if (fd < 0) return errno ? errno : EIO;
  int err = 0;
  auto check = [&err](bool stepOk) {
    if (!stepOk && err == 0) err = errno ? errno : EIO;
    return stepOk;
  };
  bool ok = check(writeAll(fd, static_cast<const uint8_t*>(data), size));
  ok = check(::fsync(fd) == 0) && ok;
  ok = check(::close(fd) == 0) && ok;
  ok = ok && check(std::rename(temp.c_str(), path.c_str()) == 0);
  if (!ok) {
    // The old file, if any, is untouched; only the partial temporary goes.
    ::unlink(temp.c_str());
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

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace vz::files
