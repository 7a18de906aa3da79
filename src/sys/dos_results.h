// What the DOS file helpers give back: a handle, an error, how a block read ended
// and the entry a search found. The DOS numbers stay inside these types until a
// failure turns one into the door's error number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/file_system.h"

namespace vinta::sys {

// The DOS error codes that the helpers give or their callers tell apart; kNone for
// success. Every other code of the file layer passes through as it is.
enum class DosError : int {
  kNone = 0,
  kFileNotFound = platform::dos::kFileNotFound,
  kPathNotFound = platform::dos::kPathNotFound,
  kTooManyOpenFiles = platform::dos::kTooManyOpenFiles,
  kAccessDenied = platform::dos::kAccessDenied,
  kInvalidHandle = platform::dos::kInvalidHandle,
  kInvalidAccess = platform::dos::kInvalidAccess,
  kNoMoreFiles = platform::dos::kNoMoreFiles,
  kSharingViolation = platform::dos::kSharingViolation,
};

// The file layer's code as an error of this type (any code passes through).
constexpr DosError DosErrorOf(int code) { return static_cast<DosError>(code); }
// The DOS number, for the door's error number of a failure.
constexpr int DosCode(DosError error) { return static_cast<int>(error); }

// A DOS file handle as DosOpen gives it; the default one is no file.
class DosHandle {
 public:
  constexpr DosHandle() = default;
  // DosOpen gave it: closing the file leaves a copy of the handle as it is.
  constexpr bool IsOpen() const { return number_ != 0; }
  friend constexpr bool operator==(DosHandle, DosHandle) = default;

 private:
  friend class FileHelpers;
  explicit constexpr DosHandle(int number) : number_(number) {}
  int number_ = 0;
};

// An open's result: the handle, or no handle and the error.
struct OpenedHandle {
  DosHandle handle;
  DosError error = DosError::kNone;
};

// How a block read ended: every byte asked for came, fewer came because the file
// ended, or the read failed after the bytes that came.
enum class BlockEnd { kFull, kShort, kFailed };

struct BlockRead {
  std::size_t bytes = 0;
  BlockEnd end = BlockEnd::kFull;
  DosError error = DosError::kNone;  // of a failed read only
};

// The entry a search found: its name and size, or the error.
struct FoundEntry {
  DosError error = DosError::kNone;
  std::string name;
  std::int64_t size = 0;
  bool found() const { return error == DosError::kNone; }
};

// Whether a file can be opened for reading, and the system's reason when not
// (empty for an empty name or a drive that is not mapped).
struct Existence {
  bool exists = false;
  std::error_code why_not;
};

}  // namespace vinta::sys
