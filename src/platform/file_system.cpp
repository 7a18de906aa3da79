// DOS names on a POSIX file system: how a DOS name becomes a POSIX path (drives,
// separators, case-free lookup); opening, reading, writing, renaming and listing
// through those names, with the DOS sharing modes kept as open-file-description
// locks.
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "machine/ascii_case.h"
#include "platform/file_refusal.h"

namespace vinta::platform {
namespace {

constexpr char kCurrentDrive = 'C';

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool SameNameNoCase(std::string_view left, const char* right) {
  std::size_t index = 0;
  for (; index < left.size(); ++index) {
    if (right[index] == '\0' || !machine::SameLetterNoCase(machine::AsByte(left[index]), machine::AsByte(right[index])))
      return false;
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
std::optional<std::string> FindNoCaseIn(const std::string& directory, std::string_view name, bool must_be_directory) {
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
    : clock_(clock),
      environment_(std::move(environment)),
      board_directory_(std::move(board_directory)),
      owner_(FindBoardOwner(board_directory_)) {}

std::string_view FileSystem::DosName(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  return name.substr(0, kNameCap);
}

// The name as the owner finds it. The name is only shown or handed on: every use
// of the file takes the owner's identity again and is refused without it, so a
// switch the system refuses here leaves the finding to this process's own.
std::string FileSystem::Resolve(std::string_view dos_name) const {
  const ActingAsOwner acting(owner_);
  return ResolveName(dos_name).path;
}

bool FileSystem::DriveRoot(char drive, std::string& root) const {
  char variable[] = "VINTA_DRIVE_X";
  variable[sizeof variable - 2] = static_cast<char>(machine::UpperAscii(machine::AsByte(drive)));
  const char* value = environment_ ? environment_(variable) : nullptr;
  if (value != nullptr && *value != '\0') {
    root = value[0] == '/' ? std::string(value) : Join(board_directory_, value);
    return true;
  }
  // An unmapped C: is the board directory, so the default directories of a
  // fresh node configuration (C:\LIST\ ...) are folders beside the door's files.
  const bool board_drive = machine::UpperAscii(machine::AsByte(drive)) == kCurrentDrive;
  root = board_drive ? board_directory_ : std::string();
  return board_drive;
}

bool FileSystem::TakeRoot(std::string_view& rest, ResolvedName& result) const {
  if (rest.size() >= 2 && machine::IsAsciiLetter(machine::AsByte(rest[0])) && rest[1] == ':') {
    result.drive = static_cast<char>(machine::UpperAscii(machine::AsByte(rest[0])));
    rest.remove_prefix(2);
    return DriveRoot(result.drive, result.path);
  }
  // The one-character paths are set by count: g++ 12 takes the copy of a
  // literal into a string, inlined here, for an overlapping one (-Wrestrict).
  if (IsLinuxPath(rest)) {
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

namespace {

std::error_code SystemError(int error_number) { return {error_number, std::system_category()}; }

int DosErrorFor(int error_number, bool directories_found) {
  switch (error_number) {
    case ENOENT: return directories_found ? dos::kFileNotFound : dos::kPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return dos::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case EINVAL:
    case ENXIO:  // a FIFO with no reader, a device with no driver: no file either way
      return dos::kAccessDenied;
    case EMFILE:
    case ENFILE: return dos::kTooManyOpenFiles;
    case EBADF: return dos::kInvalidHandle;
    case EXDEV: return dos::kNotSameDevice;
    case ENOLCK: return dos::kSharingBufferExceeded;
    case EAGAIN:
      // A lease that another program (a file server) holds on the file.
      return dos::kSharingViolation;
    case ENOSPC:
    case EDQUOT: return dos::kDiskFull;
    default: return dos::kGeneralFailure;
  }
}

int AccessFlags(Access access) {
  switch (access) {
    case Access::kRead: return O_RDONLY;
    case Access::kWrite: return O_WRONLY;
    case Access::kReadWrite: return O_RDWR;
    case Access::kAppend: return O_WRONLY | O_APPEND | O_CREAT;
    case Access::kCreate:
      // Truncated only once the lock is held, never under another node's feet.
      return O_WRONLY | O_CREAT;
    case Access::kCreateNew: return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

// Deny write lets other readers in (a shared lock); deny all and deny read keep
// everyone who locks out (an exclusive lock: a lock cannot deny reading alone).
// Deny none and compatibility take no lock, so they never fail on one.
short LockTypeFor(Share share) {
  switch (share) {
    case Share::kDenyWrite: return F_RDLCK;
    case Share::kDenyAll:
    case Share::kDenyRead: return F_WRLCK;
    case Share::kCompatibility:
    case Share::kDenyNone: return F_UNLCK;
  }
  return F_UNLCK;
}

// The failed open that errno describes, in DOS terms and in the system's words.
OpenResult OpenFailure(bool directories_found = true) {
  const int error_number = errno;
  return {-1, DosErrorFor(error_number, directories_found), SystemError(error_number)};
}

bool DescriptorAllows(int flags, short lock_type) {
  const int mode = flags & O_ACCMODE;
  if (lock_type == F_RDLCK) return mode != O_WRONLY;
  if (lock_type == F_WRLCK) return mode != O_RDONLY;
  return true;
}

bool IsPermissionError(int error_number) {
  return error_number == EACCES || error_number == EPERM || error_number == EROFS;
}

// A shared lock needs a readable descriptor and an exclusive one a writable
// descriptor, so the file is opened for both when the access alone would not
// do. When the file refuses that, it is opened as asked and takes the lock
// that this access allows. O_NONBLOCK keeps a FIFO from holding the open until a
// peer comes; on the regular files that are kept it changes nothing.
int OpenForLock(const std::string& path, int flags, short& lock_type) {
  flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (!DescriptorAllows(flags, lock_type)) {
    const int descriptor = open(path.c_str(), (flags & ~O_ACCMODE) | O_RDWR, 0666);
    if (descriptor >= 0 || !IsPermissionError(errno)) return descriptor;
    lock_type = (flags & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  }
  return open(path.c_str(), flags, 0666);
}

// DOS refuses to open a directory as a file. A FIFO or a device is no file of
// the door's either: reading one could wait for ever on whoever is at its far end.
OpenResult RefuseAllButRegularFiles(int descriptor) {
  struct stat info;
  if (fstat(descriptor, &info) != 0) return OpenFailure();
  if (S_ISREG(info.st_mode)) return {descriptor, 0};
  return {-1, dos::kAccessDenied, S_ISDIR(info.st_mode) ? SystemError(EISDIR) : NotARegularFile()};
}

bool Writes(Access access) { return access != Access::kRead; }

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return -1;
  // File systems that cannot refuse to replace answer EINVAL: look first there.
  if (faccessat(AT_FDCWD, to.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return rename(from.c_str(), to.c_str());
}

}  // namespace

OpenResult FileSystem::Open(std::string_view dos_name, Access access, Share share) const {
  const ActingAsOwner acting(owner_);
  if (!acting.taken()) return {-1, dos::kAccessDenied, OwnerIdentityRefused()};
  const ResolvedName name = ResolveName(dos_name);
  if (name.dos_error != 0) return {-1, name.dos_error};
  if (name.path.empty()) return {-1, dos::kFileNotFound};
  short lock_type = LockTypeFor(share);
  const int descriptor = OpenForLock(name.path, AccessFlags(access), lock_type);
  if (descriptor < 0) {
    if (access == Access::kCreateNew && errno == EEXIST) return {-1, dos::kFileExists, SystemError(EEXIST)};
    return OpenFailure(name.directories_found);
  }
  OpenResult result = RefuseAllButRegularFiles(descriptor);
  // Before the lock and the emptying of kCreate: a refused file keeps every byte.
  if (result.ok() && Writes(access)) {
    if (const std::error_code refusal = OwnershipRefusal(descriptor, owner_))
      result = {-1, dos::kAccessDenied, refusal};
  }
  if (result.ok() && lock_type != F_UNLCK) result = LockWithRetries(descriptor, lock_type);
  if (result.ok() && access == Access::kCreate && ftruncate(descriptor, 0) != 0) result = OpenFailure();
  if (!result.ok()) close(descriptor);
  return result;
}

OpenResult FileSystem::LockWithRetries(int descriptor, short lock_type) const {
  struct flock request = {};
  request.l_type = lock_type;
  request.l_whence = SEEK_SET;  // from 0 with length 0: the whole file, however it grows
  // The whole wait that the retries and their delay allow, spent in short looks: a
  // node that holds the log for a millisecond must not cost the next one a delay
  // step of 55 ms or more.
  const double budget = retries_ * delay_ * kRetryDelayUnitSeconds;
  double waited = 0;
  double look = kFirstLockLookSeconds;
  for (int attempt = 0;; ++attempt) {
    if (fcntl(descriptor, F_OFD_SETLK, &request) == 0) return {descriptor, 0};
    if (errno != EAGAIN && errno != EACCES) return OpenFailure();
    if (budget > 0 ? waited >= budget : attempt >= retries_) return {-1, dos::kSharingViolation};
    const double pause = std::min(look, budget - waited);
    clock_.Sleep(pause);
    waited += pause;
    look = std::min(look * 2, kLongestLockLookSeconds);
  }
}

ReadResult FileSystem::Read(int descriptor, void* buffer, std::size_t count) const {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t total = 0;
  while (total < count) {
    const ssize_t got = read(descriptor, bytes + total, count - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {total, DosErrorFor(errno, true), SystemError(errno)};
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return {total, 0};
}

WriteResult FileSystem::Write(int descriptor, std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t put = write(descriptor, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return {DosErrorFor(errno, true), SystemError(errno)};
    // A regular file that takes nothing has no room left.
    if (put == 0) return {dos::kDiskFull, SystemError(ENOSPC)};
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return {};
}

int FileSystem::Rewind(int descriptor) const {
  return lseek(descriptor, 0, SEEK_SET) == 0 ? 0 : DosErrorFor(errno, true);
}

std::int64_t FileSystem::Size(int descriptor) const {
  struct stat info;
  if (fstat(descriptor, &info) != 0) return -1;
  return info.st_size;
}

int FileSystem::Truncate(int descriptor, std::int64_t size) const {
  return ftruncate(descriptor, size) == 0 ? 0 : DosErrorFor(errno, true);
}

int FileSystem::Close(int descriptor) const {
  // Linux releases the descriptor even when close reports EINTR: never retry.
  if (close(descriptor) == 0 || errno == EINTR) return 0;
  return DosErrorFor(errno, true);
}

int FileSystem::Rename(std::string_view old_dos_name, std::string_view new_dos_name) const {
  return RenameNames(old_dos_name, new_dos_name, false);
}

int FileSystem::Replace(std::string_view old_dos_name, std::string_view new_dos_name) const {
  return RenameNames(old_dos_name, new_dos_name, true);
}

int FileSystem::RenameNames(std::string_view old_dos_name, std::string_view new_dos_name, bool replace) const {
  const ActingAsOwner acting(owner_);
  if (!acting.taken()) return dos::kAccessDenied;
  const ResolvedName from = ResolveName(old_dos_name);
  const ResolvedName to = ResolveName(new_dos_name);
  if (from.dos_error != 0) return from.dos_error;
  if (to.dos_error != 0) return to.dos_error;
  if (from.path.empty() || to.path.empty()) return dos::kFileNotFound;
  if (from.drive != to.drive) return dos::kNotSameDevice;
  if (!from.directories_found || !to.directories_found) return dos::kPathNotFound;
  const int renamed = replace ? rename(from.path.c_str(), to.path.c_str()) : RenameWithoutReplacing(from.path, to.path);
  return renamed == 0 ? 0 : DosErrorFor(errno, true);
}

int FileSystem::Remove(std::string_view dos_name) const {
  const ActingAsOwner acting(owner_);
  if (!acting.taken()) return dos::kAccessDenied;
  const ResolvedName name = ResolveName(dos_name);
  if (name.dos_error != 0) return name.dos_error;
  if (name.path.empty()) return dos::kFileNotFound;
  return unlink(name.path.c_str()) == 0 ? 0 : DosErrorFor(errno, name.directories_found);
}

int FileSystem::ListDirectory(std::string_view dos_directory,
                              const std::function<void(const DirectoryEntry&)>& visit) const {
  const ActingAsOwner acting(owner_);
  if (!acting.taken()) return dos::kAccessDenied;
  const ResolvedName name =
      DosName(dos_directory).empty() ? ResolvedName{.path = board_directory_} : ResolveName(dos_directory);
  if (name.dos_error != 0) return name.dos_error;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(name.path.c_str()), closedir);
  if (!listing) return DosErrorFor(errno, false);
  errno = 0;
  while (const dirent* entry = readdir(listing.get())) {
    struct stat info;
    // An entry that cannot be looked at (a dangling link) is not a file DOS would list.
    if (fstatat(dirfd(listing.get()), entry->d_name, &info, 0) == 0) {
      DirectoryEntry found;
      found.name = entry->d_name;
      found.size = info.st_size;
      found.is_directory = S_ISDIR(info.st_mode);
      found.is_regular = S_ISREG(info.st_mode);
      visit(found);
    }
    errno = 0;
  }
  return errno == 0 ? 0 : DosErrorFor(errno, true);
}

void FileSystem::SetShareRetry(int retries, int delay) {
  retries_ = std::max(retries, 0);
  delay_ = std::max(delay, 0);
}

}  // namespace vinta::platform
