// The DOS file and directory helpers: existence tests, block reads of list files,
// record extraction, find-first, rename and the sharing controls. They never raise
// and never show anything: every result comes back through an argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/file_system.h"

namespace vinta::sys {

// Size of the list search's block buffer: 250 records of 79 bytes.
inline constexpr int kListBlockBytes = 19750;

class FileHelpers {
 public:
  explicit FileHelpers(platform::FileSystem& files);
  ~FileHelpers();
  FileHelpers(const FileHelpers&) = delete;
  FileHelpers& operator=(const FileHelpers&) = delete;

  // result -1 when the file can be opened for reading (deny none), else 0.
  void FileExists(const std::string& name, std::int16_t& result);
  // The same, keeping the system's reason when result is 0 (empty for an empty
  // name or a drive that is not mapped).
  void FileExists(const std::string& name, std::int16_t& result, std::error_code& why_not);
  // access 0 read, 1 write, 2 read/write; share 0 compatibility, 1 deny all,
  // 2 deny write, 3 deny read, 4 deny none. handle > 0 on success, error 0;
  // on failure handle 0 and the DOS error code. Empty name: error 2, handle unchanged.
  void DosOpen(const std::string& name, std::int16_t access, std::int16_t share, std::int16_t& handle,
               std::int16_t& error);
  // status 0 when count bytes came, -1 when fewer did; a DOS error: status the code
  // and bytes_read what came before the failure. count 0 (or less) changes nothing.
  void DosReadBlock(std::int16_t handle, std::uint8_t* buffer, std::int32_t count, std::int32_t& bytes_read,
                    std::int16_t& status);
  // Copies record n (from 1; length = record.size()) of buffer over record's bytes.
  // The offset is computed in 16 bits; the caller keeps the record inside the buffer.
  // Inline, because the list searches call it for every record.
  static void CopyRecord(const std::uint8_t* buffer, std::int16_t n, std::string& record) {
    const std::size_t length = record.size();
    std::memcpy(record.data(), buffer + static_cast<std::uint16_t>((n - 1) * static_cast<int>(length)), length);
  }
  void DosClose(std::int16_t handle);
  // Closes handle when it is open (not 0) and sets it to 0.
  void CloseAndForget(std::int16_t& handle);
  // result 0 when an entry was found, the DOS error code (2, 3, 18) otherwise,
  // -1 for an empty spec. attributes 0 finds normal files; 2 adds hidden ones
  // (names that start with a dot), 16 directories. The entry stays until the
  // next FindFirst. Of several matches the first in byte order is found.
  void FindFirst(const std::string& spec, std::int16_t attributes, std::int16_t& result);
  // The found entry's size as two signed 16-bit words (sizes past 2 GB read as
  // 2 GB - 1, which the caller's rebuild of the two words still takes as positive).
  void FoundSize(std::int16_t& low, std::int16_t& high) const;
  // result 0 on success, the DOS error code otherwise (2 for an empty name).
  void RenameFile(const std::string& old_name, const std::string& new_name, std::int16_t& result);
  // result -1: the locks that stand in for the file-sharing module are there.
  static void ShareInstalled(std::int16_t& result);
  void SetShareRetry(std::int16_t retries, std::int16_t delay);

 private:
  // An open DOS handle: its descriptor, -1 while the handle is free.
  struct OpenFile {
    int descriptor = -1;
  };
  OpenFile* OpenFileOf(std::int16_t handle);
  platform::FileSystem& files_;
  std::int64_t found_size_ = 0;
  // Handles 0-4 belong to the standard devices in DOS, so files get 5 to kMaxHandles.
  static constexpr int kFirstHandle = 5;
  static constexpr int kMaxHandles = 20;
  OpenFile open_files_[kMaxHandles + 1];
};

}  // namespace vinta::sys
