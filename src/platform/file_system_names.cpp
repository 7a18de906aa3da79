// How a DOS name becomes a POSIX path: drives, separators, case-free lookup.
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <optional>

#include "machine/ascii_case.h"
#include "platform/file_system.h"

namespace vinta::platform {
namespace {

constexpr char kCurrentDrive = 'C';

bool IsSeparator(char c) { return c == '\\' || c == '/'; }


bool SameNameNoCase(std::string_view left, const char* right) {
  std::size_t index = 0;
  for (; index < left.size(); ++index) {
    if (right[index] == '\0' || !SameLetterNoCase(left[index], right[index])) return false;
  }
  return right[index] == '\0';
}

std::string Join(const std::string& directory, std::string_view name) {
  std::string joined = directory;
  if (!joined.empty() && joined.back() != '/') joined += '/';
  joined.append(name);
  return joined;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

bool IsDirectoryAt(DIR* directory, const char* name) {
  struct stat info;
  return fstatat(dirfd(directory), name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// The entry of the directory that spells name in another case. When several
// do, the first in byte order wins, so the choice does not depend on the order
// in which the file system lists them.
std::optional<std::string> FindNoCaseIn(const std::string& directory, std::string_view name,
                                        bool must_be_directory) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(directory.c_str()), closedir);
  if (!listing) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(listing.get())) {
    if (!SameNameNoCase(name, entry->d_name)) continue;
    if (best && std::strcmp(entry->d_name, best->c_str()) >= 0) continue;
    if (must_be_directory && !IsDirectoryAt(listing.get(), entry->d_name)) continue;
    best = entry->d_name;
  }
  return best;
}

}  // namespace

FileSystem::FileSystem(Clock& clock, Environment environment, std::string board_directory)
    : clock_(clock), environment_(std::move(environment)), board_directory_(std::move(board_directory)) {}

std::string_view FileSystem::DosName(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  return name.substr(0, kNameCap);
}

std::string FileSystem::Resolve(std::string_view dos_name) const {
  return ResolveName(dos_name).path;
}

bool FileSystem::DriveRoot(char drive, std::string& root) const {
  char variable[] = "VINTA_DRIVE_X";
  variable[sizeof variable - 2] = static_cast<char>(UpperAscii(drive));
  const char* value = environment_ ? environment_(variable) : nullptr;
  if (value != nullptr && *value != '\0') {
    root = value[0] == '/' ? std::string(value) : Join(board_directory_, value);
    return true;
  }
  // An unmapped C: is the board directory, so the default directories of a
  // fresh node configuration (C:\LIST\ ...) are folders beside the door's files.
  const bool board_drive = UpperAscii(drive) == kCurrentDrive;
  root = board_drive ? board_directory_ : std::string();
  return board_drive;
}

bool FileSystem::TakeRoot(std::string_view& rest, ResolvedName& result) const {
  if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':') {
    result.drive = static_cast<char>(UpperAscii(rest[0]));
    rest.remove_prefix(2);
    return DriveRoot(result.drive, result.path);
  }
  // The one-character paths are set by count: g++ 12 takes the copy of a
  // literal into a string, inlined here, for an overlapping one (-Wrestrict).
  if (rest.front() == '/') {
    result.path.assign(1, '/');  // a native absolute path
  } else if (rest.front() == '\\') {
    DriveRoot(kCurrentDrive, result.path);  // C: always has a root
  } else {
    result.path = board_directory_;
  }
  return true;
}

// Once a component is missing, the rest keep their spelling: nothing below it
// can exist.
void FileSystem::FindComponents(std::string_view rest, ResolvedName& result) {
  const bool names_directory = !rest.empty() && IsSeparator(rest.back());
  bool lost = false;
  for (;;) {
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) break;
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view component = rest.substr(0, end);
    rest.remove_prefix(end);
    const bool last = rest.find_first_not_of("\\/") == std::string_view::npos;
    std::string candidate = Join(result.path, component);
    if (!lost && !Exists(candidate)) {
      if (auto match = FindNoCaseIn(result.path, component, !last || names_directory)) {
        candidate = Join(result.path, *match);
      } else {
        lost = true;
        if (!last) result.directories_found = false;
      }
    }
    result.path = std::move(candidate);
  }
  if (names_directory && result.path.back() != '/') result.path += '/';
}

FileSystem::ResolvedName FileSystem::ResolveName(std::string_view dos_name) const {
  ResolvedName result;
  std::string_view rest = DosName(dos_name);
  if (rest.empty()) return result;
  if (!TakeRoot(rest, result)) {
    result.path.clear();
    result.directories_found = false;
    result.dos_error = dos::kPathNotFound;
    return result;
  }
  FindComponents(rest, result);
  return result;
}

}  // namespace vinta::platform
