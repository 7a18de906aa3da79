/*
 * Resolves start paths and tests them by real system calls, giving a failed check's reason as
 * text.
 */
#include "platform/start_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/descriptor.h"

namespace vinta::platform {

std::string CurrentDirectory() {
  // Given a null buffer, getcwd allocates the result with malloc, hence std::free.
  std::unique_ptr<char, decltype(&std::free)> current(getcwd(nullptr, 0), std::free);
  return current ? std::string(current.get()) : std::string(".");
}

std::string AbsolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  // Joined as text only: from /a, "../b" becomes "/a/../b"; call before EnterDirectory if the old
  // directory is meant.
  return CurrentDirectory() + "/" + path;
}

std::string EnterDirectory(const std::string& path) {
  if (chdir(path.c_str()) != 0) return std::strerror(errno);
  return "";
}

std::string ReadableFileProblem(const std::string& path) {
  // Not blocking: a FIFO in its place must not hold the start until a writer comes.
  Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file.valid()) return std::strerror(errno);
  struct stat found {};
  if (fstat(file.get(), &found) != 0) return std::strerror(errno);
  // Opening a directory read-only succeeds, so the type needs its own check.
  if (!S_ISREG(found.st_mode)) return "not a regular file";
  return "";
}

}  // namespace vinta::platform
