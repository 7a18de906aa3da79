#include "platform/file_diagnosis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vinta::platform {
namespace {

// An open for the use, closed at once; errno says why when it fails. Appending
// may create the log, as its first append would.
bool CanOpen(const std::string& path, FileUse use) {
  int flags = use == FileUse::kRead ? O_RDONLY : O_WRONLY | O_APPEND | O_CREAT;
  int descriptor = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (descriptor < 0) return false;
  struct stat status {};
  bool directory = ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
  ::close(descriptor);
  errno = directory ? EISDIR : 0;
  return !directory;
}

}  // namespace

std::string DescribeFile(const FileSystem& files, std::string_view dos_name, FileUse use) {
  // The sysop reads the message elsewhere: the path is the full one.
  std::string path = files.Resolve(dos_name);
  if (path.empty()) return std::string(dos_name) + ": its drive is not mapped to a directory";
  if (CanOpen(path, use)) return path;
  return path + ": " + std::strerror(errno);
}

bool SameFile(int descriptor, int other) {
  struct stat first {};
  struct stat second {};
  if (descriptor < 0 || other < 0 || ::fstat(descriptor, &first) != 0 || ::fstat(other, &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace vinta::platform
