#include "platform/run_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace vinta::platform {
namespace {

std::string Why(const std::string& path, int error_number) {
  if (error_number == ELOOP) return path + ": a symbolic link";
  return path + ": " + std::strerror(error_number);
}

}  // namespace

RunFile OpenRunFile(const std::string& path, int flags, unsigned mode) {
  RunFile opened;
  opened.file = Descriptor(open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode));
  if (!opened.file.valid()) {
    opened.missing = errno == ENOENT;
    opened.problem = Why(path, errno);
    return opened;
  }
  struct stat found {};
  if (fstat(opened.file.get(), &found) != 0) {
    opened.problem = Why(path, errno);
  } else if (!S_ISREG(found.st_mode)) {
    opened.problem = path + ": not a regular file";
  }
  if (!opened.problem.empty()) opened.file = Descriptor();
  return opened;
}

RunFileText ReadRunFile(const std::string& path) {
  RunFileText read;
  RunFile opened = OpenRunFile(path, O_RDONLY);
  read.missing = opened.missing;
  read.problem = opened.problem;
  if (!opened.file.valid()) return read;
  // One byte beyond the limit tells a file that is too large from one that just fits.
  read.text.resize(kLargestRunFile + 1);
  std::size_t got = 0;
  while (got < read.text.size()) {
    long count = opened.file.ReadSome(read.text.data() + got, read.text.size() - got);
    if (count < 0) {
      read.problem = Why(path, errno);
      break;
    }
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  read.text.resize(got);
  if (read.problem.empty() && got > kLargestRunFile) read.problem = path + ": larger than a node's file can be";
  if (!read.problem.empty()) read.text.clear();
  return read;
}

std::string SocketProblem(const std::string& path) {
  struct stat found {};
  if (lstat(path.c_str(), &found) != 0) return Why(path, errno);
  if (!S_ISSOCK(found.st_mode)) return path + ": not a socket";
  return "";
}

}  // namespace vinta::platform
