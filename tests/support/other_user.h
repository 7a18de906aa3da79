// Another local user for the tests that show what the door does when a file or a
// directory belongs to someone else: only root can become him.
#pragma once

#include <optional>
#include <string>

namespace vinta::testing {

struct LocalUser {
  int uid = -1;
  int gid = -1;
};

// The user of that name when this process is root and the user exists; none otherwise.
std::optional<LocalUser> UserToBecome(const std::string& name);

// A copy of the program at path in a directory that every user may enter, since
// the build tree may sit in a private one; its path.
std::string CopyForEveryUser(const std::string& path, const std::string& directory);

}  // namespace vinta::testing
