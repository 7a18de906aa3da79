#include "platform/file_diagnosis.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vinta::platform {
namespace {

// The sysop reads the message elsewhere: a relative path is made whole.
std::string WholePath(const std::string& path) {
  if (path.front() == '/') return path;
  char directory[4096];
  if (::getcwd(directory, sizeof directory) == nullptr) return path;
  return std::string(directory) + "/" + path;
}

}  // namespace

std::string DescribeFile(const FileSystem& files, std::string_view dos_name, std::string_view reason) {
  std::string path = files.Resolve(dos_name);
  if (path.empty()) return std::string(dos_name) + ": its drive is not mapped to a directory";
  path = WholePath(path);
  if (reason.empty()) return path;
  return path + ": " + std::string(reason);
}

bool SameFile(int descriptor, int other) {
  struct stat first {};
  struct stat second {};
  if (descriptor < 0 || other < 0 || ::fstat(descriptor, &first) != 0 || ::fstat(other, &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace vinta::platform
