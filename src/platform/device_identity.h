// Which device a terminal or file is, whatever name or descriptor leads to it: two
// names of one device (a symlink, /dev/tty for the controlling terminal, a second
// device node) compare equal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vinta::platform {

struct DeviceIdentity {
  bool character_device = false;  // then device is the device number and inode is 0
  std::uint64_t device = 0;       // the device number, or the file system's for a file
  std::uint64_t inode = 0;        // the file's inode
  bool operator==(const DeviceIdentity&) const = default;
};

// The device an open descriptor refers to; none when it cannot be told. A terminal
// opened as /dev/tty is the terminal that /dev/tty stands for.
std::optional<DeviceIdentity> IdentityOfDescriptor(int descriptor);
// The device a path names, symlinks followed, without opening it (opening a serial
// port may wait for its carrier, and closing it may hang up); none when it is not there.
std::optional<DeviceIdentity> IdentityOfPath(const std::string& path);

}  // namespace vinta::platform
