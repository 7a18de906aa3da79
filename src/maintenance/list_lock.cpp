#include "maintenance/list_lock.h"

#include "maintenance/list_companion.h"

namespace vinta::maintenance {

// Append creates the file without emptying it: the file holds nothing, and a name
// that is there is only ever locked, never removed, so every writer locks the same one.
platform::OpenResult LockList(platform::FileSystem& files, const std::string& list) {
  return files.Open(CompanionPath(list, kListLockExtension), platform::Access::kAppend, platform::Share::kDenyAll);
}

}  // namespace vinta::maintenance
