// The state of one block-wise pass over a searchable list: the piece of the list
// read last, what the read gave and where the pass stands in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lists/board_columns.h"
#include "sys/dos_results.h"
#include "sys/file_helpers.h"

namespace vinta::session {

// Length of one record of a searchable list.
inline constexpr int kListRecordBytes = static_cast<int>(lists::kRecordBytes);
// The list is read in pieces of this many blocks of 250 records, which the pass then
// takes a block at a time: every block ends, counts and fails where a read of its own
// would have, for a sixteenth of the reads.
inline constexpr int kListBlocksPerRead = 16;
inline constexpr int kListPieceBytes = kListBlocksPerRead * sys::kListBlockBytes;

struct ListScanState {
  std::array<std::uint8_t, kListPieceBytes> ListPiece{};    // the blocks of the last read
  sys::BlockRead Piece;                                     // what the last read gave and how it ended
  std::size_t PieceTaken = 0;                               // of those bytes, the ones taken into blocks so far
  std::size_t BlockStart = 0;                               // where the block being taken begins in ListPiece
  sys::BlockEnd BlockStatus = sys::BlockEnd::kFull;         // full: more to read; short: the end was read
  int RecordsInBlock = 0;                                   // bytes of the block / 79, rounded
  int RecordIndex = 0;                                      // 1-based within the block
  std::int64_t RecordsBefore = 0;                           // the records of the list before the block
  bool BlockLoaded = false;                                 // the pass has read its first block
  std::string Record = std::string(kListRecordBytes, ' ');  // the record taken last
  // The block being taken.
  const std::uint8_t* Block() const { return ListPiece.data() + BlockStart; }
};

// The record taken last, counted from 0 at the list's first.
inline std::int64_t RecordNumber(const ListScanState& state) { return state.RecordsBefore + state.RecordIndex - 1; }

}  // namespace vinta::session
