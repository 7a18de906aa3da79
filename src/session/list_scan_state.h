// The state of one block-wise pass over a searchable list: the block buffer, what
// the last read gave and where the pass stands in the block.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "lists/board_columns.h"
#include "sys/file_helpers.h"

namespace vinta::session {

// Length of one record of a searchable list.
inline constexpr int kListRecordBytes = static_cast<int>(lists::kRecordBytes);

struct ListScanState {
  std::array<std::uint8_t, sys::kListBlockBytes> ListBlock{};  // 250 records of 79 bytes
  std::int16_t BlockStatus = 0;                                // 0 more to read, -1 the end was read, else a DOS error
  std::int16_t RecordsInBlock = 0;                             // bytes of the last read / 79, rounded
  std::int16_t RecordIndex = 0;                                // 1-based within the block
  std::int64_t BlockStart = 0;                                 // the records of the list before the block
  bool BlockLoaded = false;                                    // the pass has read its first block
  std::string Record = std::string(kListRecordBytes, ' ');     // the record taken last
};

// The record taken last, counted from 0 at the list's first.
inline std::int64_t RecordNumber(const ListScanState& state) { return state.BlockStart + state.RecordIndex - 1; }

}  // namespace vinta::session
