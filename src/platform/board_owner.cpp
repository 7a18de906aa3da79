/*
 * Finds the user a board directory belongs to and lets root work as him, either for a scope
 * (ActingAsOwner) or for good (BecomeOwner). FindBoardOwner gathers his identity and groups once,
 * and the other functions do nothing unless it set root_acts_as_owner.
 */
#include "platform/board_owner.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <type_traits>

#include "platform/file_refusal.h"

namespace vinta::platform {
namespace {

// The vector of unsigned is handed to getgrouplist and setgroups as an array of gid_t, so the
// types must be the same.
static_assert(std::is_same_v<uid_t, unsigned> && std::is_same_v<gid_t, unsigned>,
              "the owner's identity is kept in unsigned");

constexpr int kMostGroups = 65536;

// An impossible identity asks the system for the current one without changing it.
constexpr unsigned kNoIdentity = static_cast<unsigned>(-1);

// The groups of the user with that name and login group.
std::vector<unsigned> GroupsOf(const char* name, unsigned gid) {
  std::vector<unsigned> groups(32);
  for (;;) {
    int count = static_cast<int>(groups.size());
    if (getgrouplist(name, gid, groups.data(), &count) >= 0) {
      groups.resize(static_cast<std::size_t>(count));
      return groups;
    }
    // When the array is too small, count comes back as the number needed: a user in 40 groups
    // fails at 32 and succeeds at 40. If count did not grow, or is past the limit, the login group
    // alone is used, which also keeps the loop from running on.
    if (count <= static_cast<int>(groups.size()) || count > kMostGroups) return {gid};
    groups.resize(static_cast<std::size_t>(count));
  }
}

}  // namespace

BoardOwner FindBoardOwner(const std::string& board_directory) {
  BoardOwner owner;
  struct stat directory {};
  if (geteuid() != 0 || stat(board_directory.c_str(), &directory) != 0 || directory.st_uid == 0) return owner;
  owner.root_acts_as_owner = true;
  owner.uid = directory.st_uid;
  owner.gid = directory.st_gid;
  owner.groups = {directory.st_gid};
  if (const passwd* entry = getpwuid(directory.st_uid)) {
    owner.gid = entry->pw_gid;
    owner.groups = GroupsOf(entry->pw_name, entry->pw_gid);
  }
  return owner;
}

ActingAsOwner::ActingAsOwner(const BoardOwner& owner) : switched_(owner.root_acts_as_owner) {
  if (!switched_) return;
  previous_gid_ = static_cast<unsigned>(setfsgid(owner.gid));
  previous_uid_ = static_cast<unsigned>(setfsuid(owner.uid));
  // The calls answer with the identity before them, never with an error: asking
  // again tells whether they took.
  taken_ = static_cast<unsigned>(setfsuid(kNoIdentity)) == owner.uid &&
           static_cast<unsigned>(setfsgid(kNoIdentity)) == owner.gid;
}

ActingAsOwner::~ActingAsOwner() {
  // Tests switched_ and not taken_, so a switch that took only in part is undone too.
  if (!switched_) return;
  setfsuid(previous_uid_);
  setfsgid(previous_gid_);
}

std::error_code OwnershipRefusal(int descriptor, const BoardOwner& owner) {
  if (!owner.root_acts_as_owner) return {};
  struct stat file {};
  if (fstat(descriptor, &file) != 0) return {errno, std::system_category()};
  return file.st_uid == owner.uid ? std::error_code() : NotTheBoardOwners();
}

bool BecomeOwner(const BoardOwner& owner) {
  if (!owner.root_acts_as_owner) return true;
  // The user goes last, because once root is given up the groups can no longer be set. The chain
  // stops at the first refusal, leaving its errno for the caller.
  return setgroups(owner.groups.size(), owner.groups.data()) == 0 && setgid(owner.gid) == 0 && setuid(owner.uid) == 0;
}

}  // namespace vinta::platform
