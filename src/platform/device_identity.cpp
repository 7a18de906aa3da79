#include "platform/device_identity.h"

#include <sys/ioctl.h>
#include <sys/stat.h>

namespace vinta::platform {
namespace {

DeviceIdentity IdentityOfStatus(const struct stat& status) {
  if (S_ISCHR(status.st_mode)) return DeviceIdentity{true, static_cast<std::uint64_t>(status.st_rdev), 0};
  return DeviceIdentity{false, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

std::optional<DeviceIdentity> IdentityOfDescriptor(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return std::nullopt;
  // A descriptor opened as /dev/tty reports /dev/tty's own device number; the
  // terminal behind it tells its real one.
  unsigned int terminal = 0;
  if (S_ISCHR(status.st_mode) && ioctl(descriptor, TIOCGDEV, &terminal) == 0) return DeviceIdentity{true, terminal, 0};
  return IdentityOfStatus(status);
}

std::optional<DeviceIdentity> IdentityOfPath(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityOfStatus(status);
}

}  // namespace vinta::platform
