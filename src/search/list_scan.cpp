#include "search/list_scan.h"

#include <algorithm>
#include <utility>

namespace vinta::search {

void ListScan::Prepare() {
  state_.Record.assign(session::kListRecordBytes, ' ');
  state_.Piece = {};
  state_.PieceTaken = 0;
  state_.BlockStart = 0;
  state_.BlockStatus = sys::BlockEnd::kFull;
  state_.RecordsInBlock = 0;
  state_.RecordIndex = 0;
  state_.RecordsBefore = 0;
  state_.BlockLoaded = false;
}

// The block is used up: the end, a failed read, or the next block's first record.
ScanResult ListScan::NextBlock() {
  for (;;) {
    state_.RecordIndex = 0;
    if (state_.BlockStatus != sys::BlockEnd::kFull) {
      CloseList();
      return state_.BlockStatus == sys::BlockEnd::kShort ? ScanResult::kEnd : ScanResult::kReadError;
    }
    ReadBlock();
    if (state_.RecordsInBlock > 0) {
      sys::FileHelpers::CopyRecord(state_.Block(), ++state_.RecordIndex, state_.Record);
      return ScanResult::kRecord;
    }
  }
}

// The next block of the piece, as a read of the block alone would have given it: a
// full block means more may follow, a short one is the end, and the block in which
// a read failed gives nothing but the failure. A piece used up is followed by the
// next one, even after a short piece that ended on a block's end: the read that
// finds the end (or the failure) after it is the one a block's read would have made.
void ListScan::ReadBlock() {
  constexpr std::size_t kRecord = session::kListRecordBytes;
  constexpr std::size_t kBlock = sys::kListBlockBytes;
  if (state_.BlockLoaded) state_.RecordsBefore += state_.RecordsInBlock;
  state_.BlockLoaded = true;
  if (state_.PieceTaken == state_.Piece.bytes) ReadPiece();
  std::size_t bytes = std::min(state_.Piece.bytes - state_.PieceTaken, kBlock);
  state_.BlockStart = state_.PieceTaken;
  state_.PieceTaken += bytes;
  state_.BlockStatus = bytes == kBlock ? sys::BlockEnd::kFull : sys::BlockEnd::kShort;
  if (bytes < kBlock && state_.Piece.end == sys::BlockEnd::kFailed) {
    bytes = 0;
    state_.BlockStatus = sys::BlockEnd::kFailed;
  }
  // A fragment of 40 bytes or more counts as a record; its missing end is blanked
  // so that nothing of an earlier piece shows through.
  const std::size_t delivered = (bytes + kRecord / 2) / kRecord * kRecord;
  state_.RecordsInBlock = static_cast<int>(delivered / kRecord);
  std::uint8_t* block = state_.ListPiece.data() + state_.BlockStart;
  if (delivered > bytes) std::fill(block + bytes, block + delivered, std::uint8_t{' '});
}

void ListScan::ReadPiece() {
  state_.PieceTaken = 0;
  state_.Piece = helpers_.DosReadBlock(handle_, state_.ListPiece);
}

void ListScan::CloseList() { helpers_.DosClose(std::exchange(handle_, {})); }

}  // namespace vinta::search
