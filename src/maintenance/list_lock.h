// The lock that the programs writing a list hold while each puts its new file in
// place: an exclusive lock on the list's .LCK companion, never on the list itself,
// so that a writer never waits for the doors that read the list (a door keeps
// reading the file it opened, whole, after a new one has taken its name).
#pragma once

#include <string>

#include "platform/file_system.h"

namespace vinta::maintenance {

inline constexpr const char* kListLockExtension = ".LCK";

// Opens the list's lock file (made empty the first time, and left there) and locks
// it, waiting for another holder by the retry setting of files. The lock goes with
// the descriptor.
platform::OpenResult LockList(platform::FileSystem& files, const std::string& list);

}  // namespace vinta::maintenance
