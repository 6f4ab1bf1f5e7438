// Things that can stand in the writable folder under the name of a file the
// game reads: planted by another app, left by a crash, or made by a player's
// file manager. Each read of them must end at once and count as no file.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

enum class Hostile {
  Fifo,         // a named pipe: opening it for reading waits for a writer
  LinkToFifo,   // a symbolic link to one
  LinkOutside,  // a link to a file outside the folder
  Device,       // a character device (/dev/zero: endless bytes)
  Directory,
  Huge,       // a (sparse) file past the cap of its kind
  Truncated,  // the first third of a good file
  ZeroBytes,
  Unreadable,  // no permission to read (a root test process reads it anyway)
};

struct HostileCase {
  Hostile kind;
  const char* what;
};

inline constexpr HostileCase kHostileFiles[] = {
    {Hostile::Fifo, "a FIFO"},
    {Hostile::LinkToFifo, "a link to a FIFO"},
    {Hostile::LinkOutside, "a link to a file outside the folder"},
    {Hostile::Device, "a device"},
    {Hostile::Directory, "a directory"},
    {Hostile::Huge, "a huge file"},
    {Hostile::Truncated, "a file cut to a third"},
    {Hostile::ZeroBytes, "an empty file"},
    {Hostile::Unreadable, "an unreadable file"},
};

// Puts `kind` at `path` (in place of whatever was there); `good` is a whole
// file of the kind read there, `hugeBytes` a size past its cap. Things it
// needs (the FIFO a link points at, the outside file) go beside the folder,
// under `path` + a suffix outside it.
inline void plantHostile(Hostile kind, const std::string& path, const std::vector<uint8_t>& good,
                         uint64_t hugeBytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(path, ec);
  const std::string folder = fs::path(path).parent_path().string();
  const std::string outside = folder + "-outside";
  fs::create_directories(outside, ec);
  const std::string name = fs::path(path).filename().string();
  auto writeBytes = [](const std::string& p, const uint8_t* data, size_t n) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
  };
  switch (kind) {
    case Hostile::Fifo:
      ::mkfifo(path.c_str(), 0644);
      break;
    case Hostile::LinkToFifo: {
      const std::string fifo = outside + "/" + name + ".fifo";
      ::unlink(fifo.c_str());
      ::mkfifo(fifo.c_str(), 0644);
      fs::create_symlink(fifo, path, ec);
      break;
    }
    case Hostile::LinkOutside: {
      const std::string file = outside + "/" + name;
      writeBytes(file, good.data(), good.size());
      fs::create_symlink(file, path, ec);
      break;
    }
    case Hostile::Device:
      // Root may make the node itself; anyone else links to the system's.
      if (::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0)
        fs::create_symlink("/dev/zero", path, ec);
      break;
    case Hostile::Directory:
      fs::create_directory(path, ec);
      fs::create_directory(path + "/inside", ec);
      break;
    case Hostile::Huge: {
      writeBytes(path, good.data(), good.size());
      fs::resize_file(path, hugeBytes, ec);  // sparse: takes no disk
      break;
    }
    case Hostile::Truncated:
      writeBytes(path, good.data(), good.size() / 3);
      break;
    case Hostile::ZeroBytes:
      writeBytes(path, nullptr, 0);
      break;
    case Hostile::Unreadable:
      writeBytes(path, good.data(), good.size());
      ::chmod(path.c_str(), 0);
      break;
  }
}

// Lets a reader stuck opening a FIFO go (a writer comes and goes), so that a
// test that failed still ends.
inline void releaseFifoReaders(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
}

// Runs `fn` on a thread of its own; false if it is not done within `seconds`
// (then the readers of `path` are released, so the thread ends).
inline bool finishesWithin(double seconds, const std::function<void()>& fn,
                           const std::string& path) {
  auto done = std::async(std::launch::async, fn);
  if (done.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready)
    return true;
  for (int i = 0;
       i < 100 && done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready; ++i) {
    releaseFifoReaders(path);
    releaseFifoReaders(std::filesystem::path(path).parent_path().string() + "-outside/" +
                       std::filesystem::path(path).filename().string() + ".fifo");
  }
  done.wait();
  return false;
}

}  // namespace testing_support
