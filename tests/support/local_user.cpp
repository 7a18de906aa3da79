/*
 * Looks up accounts and runs test code in forked children that take on an account's ids. A
 * LocalUser found by name feeds ForkAs. ProgramOthersMayRun keeps the given path when OthersMayRun
 * accepts it and falls back to a copy otherwise.
 */
#include "support/local_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace vinta::testing {

std::optional<LocalUser> FindLocalUser(const std::string& name) {
  const passwd* entry = getpwnam(name.c_str());
  if (entry == nullptr) return std::nullopt;
  return LocalUser{entry->pw_uid, entry->pw_gid};
}

int ForkAs(const LocalUser& user, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child > 0) return child;
  // The user id goes last: once setuid has given up root, the groups could no longer be changed.
  if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) _exit(126);
  // _exit leaves out the exit handlers and stdio flush inherited from the parent, which would
  // otherwise run twice.
  _exit(body());
}

bool OthersMayRun(const std::string& path) {
  // The search starts past a leading slash, so /opt/door/bin checks /opt and then /opt/door.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    struct stat directory {};
    if (stat(path.substr(0, slash).c_str(), &directory) != 0 || (directory.st_mode & S_IXOTH) == 0) return false;
  }
  struct stat program {};
  return stat(path.c_str(), &program) == 0 && (program.st_mode & S_IXOTH) != 0;
}

std::string ProgramOthersMayRun(const std::string& path, const std::string& directory) {
  if (OthersMayRun(path)) return path;
  const std::string copy = directory + "/" + std::filesystem::path(path).filename().string();
  std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
  if (chmod(directory.c_str(), 0755) != 0 || chmod(copy.c_str(), 0755) != 0)
    throw std::runtime_error("cannot open " + copy + " to every user");
  return copy;
}

}  // namespace vinta::testing
