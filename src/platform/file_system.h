// DOS file names and DOS sharing modes on a POSIX file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/board_owner.h"
#include "platform/clock.h"

namespace vinta::platform {

// How a file is opened. kCreate empties a file that is there; kCreateNew only
// ever makes a new file, and a name that exists fails (DOS error 80).
enum class Access { kRead, kWrite, kReadWrite, kAppend, kCreate, kCreateNew };
// DOS sharing modes: what the opener denies to every other opener.
enum class Share { kCompatibility, kDenyAll, kDenyWrite, kDenyRead, kDenyNone };

// The DOS error codes that the file layer reports.
namespace dos {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kInvalidAccess = 12;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kGeneralFailure = 31;
inline constexpr int kSharingViolation = 32;
inline constexpr int kLockViolation = 33;
inline constexpr int kSharingBufferExceeded = 36;
inline constexpr int kDiskFull = 39;
inline constexpr int kFileExists = 80;
}  // namespace dos

// The result of an open: a POSIX descriptor, or -1 with the DOS error code
// (2 file not found, 3 path not found, 5 access denied, 32 sharing violation ...)
// and the system's own reason, which the DOS code cannot hold (empty for the
// door's own rules: a lock held past the retries, a drive that is not mapped).
struct OpenResult {
  int descriptor = -1;
  int dos_error = 0;
  std::error_code system_error = {};
  bool ok() const { return descriptor >= 0; }
};

// The result of a read: the bytes that came, or a DOS error code with the
// system's reason.
struct ReadResult {
  std::size_t bytes = 0;
  int dos_error = 0;
  std::error_code system_error = {};
};

// The result of a write: 0 or the DOS error code (39 when the disk is full), with
// the system's reason.
struct WriteResult {
  int dos_error = 0;
  std::error_code system_error = {};
  bool ok() const { return dos_error == 0; }
};

// One entry of a directory listing; name is valid only during the visit.
struct DirectoryEntry {
  std::string_view name;
  std::int64_t size = 0;
  bool is_directory = false;
  bool is_regular = false;
};

// A name that starts with a slash: a native absolute path, whose case matters.
inline bool IsLinuxPath(std::string_view name) { return !name.empty() && name.front() == '/'; }

// Maps DOS names onto this system and keeps the sharing retry setting.
// Backslashes (and slashes) separate components; "X:" is the directory of
// VINTA_DRIVE_X, and C: without that variable is the board directory; a name
// without a drive or root, and a drive mapped to a relative path, are found in
// the board directory; a name that starts with a slash is a native absolute
// path; each component is found by exact spelling first, then without regard
// to case; a name is cut at its first zero byte and to 79 characters. Nothing
// depends on the process's current directory. Root in a board directory of another
// user finds, opens, renames and lists every file as that user (board_owner.h),
// wherever the file's drive puts it, and opens none to write that is not his.
// Open, Read, Rewind, Write and Close are virtual so that tests can make a disk fail.
class FileSystem {
 public:
  using Environment = std::function<const char*(const char*)>;
  // board_directory: where the door's own files are, an absolute path (the
  // program passes the directory it was started in). Its owner is looked up once.
  FileSystem(Clock& clock, Environment environment, std::string board_directory);
  virtual ~FileSystem() = default;

  // The longest name that DOS takes.
  static constexpr std::size_t kNameCap = 79;
  // The name as DOS takes it: up to its first zero byte, at most kNameCap bytes.
  static std::string_view DosName(std::string_view name);

  // The full POSIX path for a DOS name (components that do not exist keep their
  // spelling); empty for an empty name or a drive that is not mapped.
  std::string Resolve(std::string_view dos_name) const;

  // Opens with the sharing mode as a lock on the open file description; a lock
  // conflict is retried by the retry setting before it is reported (DOS error 32).
  // Only a regular file opens: a directory, a FIFO or a device is refused (DOS
  // error 5) without ever waiting for a peer. So is a file of another user than
  // the board's owner, for every access but reading, when root acts as the owner.
  virtual OpenResult Open(std::string_view dos_name, Access access, Share share) const;
  // Reads until count bytes came or the file ended; a read that fails still tells
  // the bytes that came before the failure.
  virtual ReadResult Read(int descriptor, void* buffer, std::size_t count) const;
  // Goes back to the first byte of an open file; 0 or the DOS error code.
  virtual int Rewind(int descriptor) const;
  // Writes all of bytes. Part of bytes may have gone to the file when it fails.
  virtual WriteResult Write(int descriptor, std::string_view bytes) const;
  // Closes a descriptor that Open gave (its lock goes with it); 0 or the DOS error code.
  virtual int Close(int descriptor) const;
  // The size in bytes of an open file, -1 when it cannot be told.
  std::int64_t Size(int descriptor) const;
  // Cuts an open file back to size bytes; 0 or the DOS error code.
  int Truncate(int descriptor, std::int64_t size) const;

  // Renames without replacing an existing file, within one drive; 0 or the DOS
  // error code (2, 3, 5 also when the new name exists, 17 across drives).
  int Rename(std::string_view old_dos_name, std::string_view new_dos_name) const;
  // Renames within one drive, replacing a file that has the new name; the DOS
  // errors of Rename but for an existing new name.
  int Replace(std::string_view old_dos_name, std::string_view new_dos_name) const;
  // Removes a file; 0 or the DOS error code.
  int Remove(std::string_view dos_name) const;
  // Calls visit for every entry of a directory ("" is the board directory); 0 or the
  // DOS error code (3 when the directory is not there).
  int ListDirectory(std::string_view dos_directory, const std::function<void(const DirectoryEntry&)>& visit) const;

  // The sharing retry setting: retries and the delay between them (in units of
  // kRetryDelayUnitSeconds per delay step). A refused lock is asked for again at
  // short intervals, from kFirstLockLookSeconds doubling up to
  // kLongestLockLookSeconds, until the retries' whole delay has passed.
  void SetShareRetry(int retries, int delay);
  static constexpr double kRetryDelayUnitSeconds = 0.055;
  static constexpr double kFirstLockLookSeconds = 0.001;
  static constexpr double kLongestLockLookSeconds = 0.008;

  // Whom the file work is done as.
  const BoardOwner& owner() const { return owner_; }

 private:
  // A DOS name taken apart: its drive, its POSIX path, and how far it exists.
  struct ResolvedName {
    char drive = 'C';
    std::string path;
    bool directories_found = true;  // every component before the last exists
    int dos_error = 0;              // 3 for a drive that is not mapped
  };
  ResolvedName ResolveName(std::string_view dos_name) const;
  // Takes the drive or root off the front of rest into result; false for a
  // drive that is not mapped.
  bool TakeRoot(std::string_view& rest, ResolvedName& result) const;
  bool DriveRoot(char drive, std::string& root) const;
  // Finds the components of rest below result.path, by exact spelling or else
  // without regard to case.
  static void FindComponents(std::string_view rest, ResolvedName& result);
  OpenResult LockWithRetries(int descriptor, short lock_type) const;
  int RenameNames(std::string_view old_dos_name, std::string_view new_dos_name, bool replace) const;

  Clock& clock_;
  Environment environment_;
  std::string board_directory_;
  BoardOwner owner_;
  int retries_ = 3;
  int delay_ = 1;
};

}  // namespace vinta::platform
