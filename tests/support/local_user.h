// Local users for the tests that play two of them (run as root): who they are, and
// children that run as them.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vinta::testing {

struct LocalUser {
  unsigned uid = 0;
  unsigned gid = 0;
};

// The user of that name; none when there is no such user.
std::optional<LocalUser> FindLocalUser(const std::string& name);

// Forks a child that becomes user (its group alone, then the user) and ends with what
// body returns; the child's pid. A child that cannot become user ends with 126.
int ForkAs(const LocalUser& user, const std::function<int()>& body);

// Every user can run the program at path: each directory on the way lets others
// through and the file lets them run it.
bool OthersMayRun(const std::string& path);

// The program at path when every user can run it there, else a copy of it in
// directory, which is opened to everyone (the build tree may be closed to others).
std::string ProgramOthersMayRun(const std::string& path, const std::string& directory);

}  // namespace vinta::testing
