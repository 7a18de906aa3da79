#include "search/list_scan.h"

#include <algorithm>

namespace vinta::search {
namespace {

constexpr std::int16_t kEndRead = -1;
constexpr std::int16_t kMoreToRead = 0;

}  // namespace

void ListScan::Prepare() {
  state_.Record.assign(session::kListRecordBytes, ' ');
  state_.PieceBytes = 0;
  state_.PieceTaken = 0;
  state_.PieceStatus = kMoreToRead;
  state_.BlockStart = 0;
  state_.BlockStatus = kMoreToRead;
  state_.RecordsInBlock = 0;
  state_.RecordIndex = 0;
  state_.RecordsBefore = 0;
  state_.BlockLoaded = false;
}

// The block is used up: the end, a failed read, or the next block's first record.
ScanResult ListScan::NextBlock() {
  for (;;) {
    state_.RecordIndex = 0;
    if (state_.BlockStatus != kMoreToRead) {
      CloseList();
      return state_.BlockStatus == kEndRead ? ScanResult::kEnd : ScanResult::kReadError;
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
  constexpr int kRecord = session::kListRecordBytes;
  constexpr int kBlock = sys::kListBlockBytes;
  if (state_.BlockLoaded) state_.RecordsBefore += state_.RecordsInBlock;
  state_.BlockLoaded = true;
  if (state_.PieceTaken == state_.PieceBytes) ReadPiece();
  int bytes = std::min(state_.PieceBytes - state_.PieceTaken, kBlock);
  state_.BlockStart = state_.PieceTaken;
  state_.PieceTaken += bytes;
  state_.BlockStatus = bytes == kBlock ? kMoreToRead : kEndRead;
  if (bytes < kBlock && state_.PieceStatus != kMoreToRead && state_.PieceStatus != kEndRead) {
    bytes = 0;
    state_.BlockStatus = state_.PieceStatus;
  }
  // A fragment of 40 bytes or more counts as a record; its missing end is blanked
  // so that nothing of an earlier piece shows through.
  state_.RecordsInBlock = static_cast<std::int16_t>((bytes + kRecord / 2) / kRecord);
  const int delivered = state_.RecordsInBlock * kRecord;
  auto block = state_.ListPiece.begin() + state_.BlockStart;
  if (delivered > bytes) std::fill(block + bytes, block + delivered, std::uint8_t{' '});
}

void ListScan::ReadPiece() {
  state_.PieceTaken = 0;
  helpers_.DosReadBlock(handle_, state_.ListPiece.data(), session::kListPieceBytes, state_.PieceBytes,
                        state_.PieceStatus);
}

void ListScan::CloseList() { helpers_.CloseAndForget(handle_); }

}  // namespace vinta::search
