/*
 * Checks that a descriptor number handed over from outside is a connected stream socket that was
 * open at the start. StartingDescriptors::Now records the open numbers, from /proc or by asking
 * each one, and must run before the program opens its own. InheritedSocketProblem then tests the
 * number step by step and returns the first objection.
 */
#include "platform/inherited_socket.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vinta::platform {
namespace {

// Without /proc every number up to the limit is asked; a board never passes more.
constexpr int kLargestAskedWithoutProc = 4096;

bool ListedInProc(std::vector<int>& open) {
  DIR* listing = opendir("/proc/self/fd");
  if (listing == nullptr) return false;
  // The listing's own descriptor appears in it too, but is closed again below, so it must not
  // count as inherited.
  const int own = dirfd(listing);
  while (dirent* entry = readdir(listing)) {
    char* end = nullptr;
    const long number = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", which are not numbers.
    if (end != entry->d_name && *end == '\0' && number != own) open.push_back(static_cast<int>(number));
  }
  closedir(listing);
  return true;
}

// Asks every number below the soft limit or the constant, whichever is smaller: a limit of 1024
// asks 0 to 1023.
void AskedOneByOne(std::vector<int>& open) {
  rlimit limit{};
  int largest = kLargestAskedWithoutProc;
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < static_cast<rlim_t>(largest))
    largest = static_cast<int>(limit.rlim_cur);
  for (int descriptor = 0; descriptor < largest; ++descriptor)
    if (fcntl(descriptor, F_GETFD) != -1) open.push_back(descriptor);
}

std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISREG(mode)) return "a file";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "no socket";
}

// Gives -1 on failure, which is neither SOCK_STREAM nor 0, so a failed query never passes the
// checks below.
int SocketOption(int descriptor, int option) {
  int value = 0;
  socklen_t size = sizeof value;
  if (getsockopt(descriptor, SOL_SOCKET, option, &value, &size) != 0) return -1;
  return value;
}

}  // namespace

StartingDescriptors StartingDescriptors::Now() {
  std::vector<int> open;
  if (!ListedInProc(open)) AskedOneByOne(open);
  // Contains searches by halves and needs ascending order, which /proc does not promise.
  std::sort(open.begin(), open.end());
  return StartingDescriptors(std::move(open));
}

bool StartingDescriptors::Contains(int descriptor) const {
  return std::binary_search(open_.begin(), open_.end(), descriptor);
}

std::string InheritedSocketProblem(int descriptor, const StartingDescriptors& starting) {
  const std::string name = "handle " + std::to_string(descriptor);
  // Comes first, since a descriptor the program opened itself could pass every later check.
  if (!starting.Contains(descriptor)) return name + " was not passed to the door";
  struct stat found {};
  if (fstat(descriptor, &found) != 0) return name + ": " + std::strerror(errno);
  if (!S_ISSOCK(found.st_mode)) return name + " is " + KindOf(found.st_mode) + ", not a socket";
  if (SocketOption(descriptor, SO_TYPE) != SOCK_STREAM) return name + " is not a stream socket";
  if (SocketOption(descriptor, SO_ACCEPTCONN) != 0) return name + " is a listening socket, not a connection";
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) != 0)
    return name + " is not connected: " + std::strerror(errno);
  return "";
}

}  // namespace vinta::platform
