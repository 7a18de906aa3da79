// The floors of a pass over a searchable list, which a search is measured against:
// the door's own reads of its blocks with nothing done with them, and those reads
// as plain read() calls with the one compare per record that an area-code search
// cannot do without.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "session/list_scan_state.h"
#include "sys/file_helpers.h"

namespace vinta::bench {

// The blocks of the list read through the door's file layer and nothing done with
// them: the part of a scan that the file system takes. The list is named by its
// full path, so no board directory is looked at.
inline void ReadBlocks(const std::string& path) {
  platform::RealClock clock;
  platform::FileSystem files(clock, [](const char*) -> const char* { return nullptr; }, "/");
  sys::FileHelpers helpers(files);
  std::vector<std::uint8_t> list_block(sys::kListBlockBytes);
  std::int16_t handle = 0;
  std::int16_t error = 0;
  helpers.DosOpen(path, 0, 2, handle, error);
  std::int32_t bytes_read = 0;
  std::int16_t status = 0;
  while (error == 0 && status == 0) {
    helpers.DosReadBlock(handle, list_block.data(), sys::kListBlockBytes, bytes_read, status);
  }
  helpers.DosClose(handle);
}

// Reads of the door's blocks of 250 records (19,750 bytes) and a compare of the
// 3-byte code at the area column (33) of every record: the records that hold it.
inline long CountAreaCode(const std::string& path, const char* code) {
  constexpr std::size_t kRecordBytes = session::kListRecordBytes;
  constexpr std::size_t kAreaOffset = 32;
  const int list = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (list < 0) std::abort();
  std::vector<char> block(sys::kListBlockBytes);
  long matches = 0;
  for (ssize_t got; (got = read(list, block.data(), block.size())) > 0;) {
    for (std::size_t at = kAreaOffset; at + 3 <= static_cast<std::size_t>(got); at += kRecordBytes)
      matches += block[at] == code[0] && block[at + 1] == code[1] && block[at + 2] == code[2];
  }
  close(list);
  return matches;
}

}  // namespace vinta::bench
