/*
 * Finds an account that the process has the privilege to become, and puts a copy of a program
 * where such an account can run it.
 */
#include "support/other_user.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace vinta::testing {

std::optional<LocalUser> UserToBecome(const std::string& name) {
  if (geteuid() != 0) return std::nullopt;
  const passwd* entry = getpwnam(name.c_str());
  if (entry == nullptr) return std::nullopt;
  return LocalUser{static_cast<int>(entry->pw_uid), static_cast<int>(entry->pw_gid)};
}

std::string CopyForEveryUser(const std::string& path, const std::string& directory) {
  std::filesystem::create_directories(directory);
  // The mode is set explicitly because the umask may have narrowed what create_directories gave.
  chmod(directory.c_str(), 0755);
  const std::string copy = directory + "/" + std::filesystem::path(path).filename().string();
  // A copy left by an earlier call is replaced.
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
  chmod(copy.c_str(), 0755);
  return copy;
}

}  // namespace vinta::testing
