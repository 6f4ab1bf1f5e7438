// Runs a command line through the shell and collects its exit code, standard
// output and standard error (tests of the built runner).
#pragma once

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vz::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out, err;
};

inline ProcessResult runProcess(const std::string& commandLine) {
  char pattern[] = "/tmp/vz-stderr-XXXXXX";
  int fd = mkstemp(pattern);
  ProcessResult r;
  if (fd < 0) return r;
  ::close(fd);
  std::FILE* pipe = ::popen((commandLine + " 2>" + pattern).c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
  int status = ::pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream errFile(pattern);
  std::stringstream text;
  text << errFile.rdbuf();
  r.err = text.str();
  std::filesystem::remove(pattern);
  return r;
}

}  // namespace vz::testing
