// The DOS file and directory helpers: existence tests, block reads of list files,
// record extraction, find-first, rename and the sharing controls. They never raise
// and never show anything: every result is their value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "sys/dos_results.h"

namespace vinta::sys {

// Size of the list search's block buffer: 250 records of 79 bytes.
inline constexpr int kListBlockBytes = 19750;

class FileHelpers {
 public:
  explicit FileHelpers(platform::FileSystem& files);
  ~FileHelpers();
  FileHelpers(const FileHelpers&) = delete;
  FileHelpers& operator=(const FileHelpers&) = delete;

  // The file can be opened for reading (deny none); never for an empty name.
  bool FileExists(const std::string& name) { return FileExistence(name).exists; }
  // The same, with the system's reason when it cannot.
  Existence FileExistence(const std::string& name);
  // Opens an existing file: access read, write or read/write (any other is invalid
  // access, 12) with the sharing mode as DOS 3 takes it. An empty name is not found
  // (2); with every handle in use, too many open files (4).
  OpenedHandle DosOpen(const std::string& name, platform::Access access, platform::Share share);
  // Reads block.size() bytes from the handle's position; a failed read tells the
  // bytes that came before the failure. An empty block reads nothing and is full.
  BlockRead DosReadBlock(DosHandle handle, std::span<std::uint8_t> block);
  // Copies record n (from 1; length = record.size()) of buffer over record's bytes.
  // The offset is computed in 16 bits, as DOS did; the caller keeps the record
  // inside the buffer. Inline, because the list searches call it for every record.
  static void CopyRecord(const std::uint8_t* buffer, int n, std::string& record) {
    const std::size_t length = record.size();
    std::memcpy(record.data(), buffer + static_cast<std::uint16_t>((n - 1) * static_cast<int>(length)), length);
  }
  // Closes the handle when it is open; a handle that is not has no effect.
  void DosClose(DosHandle handle);
  // The first entry in byte order that matches spec (wildcards * and ?), or the DOS
  // error (2, 3, 18; 2 for an empty spec). attributes 0 finds normal files; 2 adds
  // hidden ones (names that start with a dot), 16 directories.
  FoundEntry FindFirst(const std::string& spec, int attributes) const;
  // Renames within one drive: 2 for an empty name, else the file layer's error.
  DosError RenameFile(const std::string& old_name, const std::string& new_name);
  // The locks that stand in for the file-sharing module are always there.
  static bool ShareInstalled() { return true; }
  void SetShareRetry(int retries, int delay);

 private:
  // An open DOS handle: its descriptor, -1 while the handle is free.
  struct OpenFile {
    int descriptor = -1;
  };
  OpenFile* OpenFileOf(DosHandle handle);
  platform::FileSystem& files_;
  // Handles 0-4 belong to the standard devices in DOS, so files get 5 to kMaxHandles.
  static constexpr int kFirstHandle = 5;
  static constexpr int kMaxHandles = 20;
  OpenFile open_files_[kMaxHandles + 1];
};

}  // namespace vinta::sys
