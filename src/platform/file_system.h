// DOS file names and DOS sharing modes on a POSIX file system.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace vinta::platform {

// How a file is opened.
enum class Access { kRead, kWrite, kReadWrite, kAppend, kCreate };
// DOS sharing modes: what the opener denies to every other opener.
enum class Share { kCompatibility, kDenyAll, kDenyWrite, kDenyRead, kDenyNone };

// The result of an open: a POSIX descriptor, or -1 with the DOS error code
// (2 file not found, 3 path not found, 5 access denied, 32 sharing violation ...).
struct OpenResult {
  int descriptor = -1;
  int dos_error = 0;
  bool ok() const { return descriptor >= 0; }
};

// Maps DOS names onto this system and keeps the sharing retry setting.
// Backslashes separate components; "X:" is the directory of VINTA_DRIVE_X;
// each component is found by exact spelling first, then without regard to case;
// a name is cut at its first zero byte and to 79 characters.
class FileSystem {
 public:
  using Environment = std::function<const char*(const char*)>;
  FileSystem(Clock& clock, Environment environment);

  // The POSIX path for a DOS name (components that do not exist keep their spelling).
  std::string Resolve(std::string_view dos_name) const;

  // Opens with the sharing mode as a lock on the open file description; a lock
  // conflict is retried by the retry setting before it is reported (DOS error 32).
  OpenResult Open(std::string_view dos_name, Access access, Share share) const;

  // The sharing retry setting: retries and the delay between them (in units of
  // kRetryDelayUnitSeconds per delay step).
  void SetShareRetry(int retries, int delay);
  static constexpr double kRetryDelayUnitSeconds = 0.055;

 private:
  Clock& clock_;
  Environment environment_;
  int retries_ = 3;
  int delay_ = 1;
};

}  // namespace vinta::platform
