/*
 * Words a file's trouble for the sysop and tells whether two descriptors lead to one file.
 */
#include "platform/file_diagnosis.h"

#include <sys/stat.h>

namespace vinta::platform {

std::string DescribeFile(const FileSystem& files, std::string_view dos_name, std::string_view reason) {
  std::string path = files.Resolve(dos_name);
  if (path.empty()) return std::string(dos_name) + ": its drive is not mapped to a directory";
  if (reason.empty()) return path;
  return path + ": " + std::string(reason);
}

bool SameFile(int descriptor, int other) {
  struct stat first {};
  struct stat second {};
  // A negative descriptor, or one that fstat refuses, counts as different, even when both are the
  // same number.
  if (descriptor < 0 || other < 0 || ::fstat(descriptor, &first) != 0 || ::fstat(other, &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace vinta::platform
