#include "search/list_scan.h"

#include <algorithm>

namespace vinta::search {
namespace {

constexpr std::int16_t kEndRead = -1;
constexpr std::int16_t kMoreToRead = 0;

}  // namespace

void ListScan::Prepare() {
  state_.Record.assign(session::kListRecordBytes, ' ');
  state_.BlockStatus = kMoreToRead;
  state_.RecordsInBlock = 0;
  state_.RecordIndex = 0;
  state_.BlockStart = 0;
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
      sys::FileHelpers::CopyRecord(state_.ListBlock.data(), ++state_.RecordIndex, state_.Record);
      return ScanResult::kRecord;
    }
  }
}

void ListScan::ReadBlock() {
  constexpr int kRecord = session::kListRecordBytes;
  std::int16_t bytes_read = 0;
  if (state_.BlockLoaded) state_.BlockStart += state_.RecordsInBlock;
  state_.BlockLoaded = true;
  helpers_.DosReadBlock(handle_, state_.ListBlock.data(), sys::kListBlockBytes, bytes_read, state_.BlockStatus);
  // A fragment of 40 bytes or more counts as a record; its missing end is blanked
  // so that nothing of an earlier block shows through.
  state_.RecordsInBlock = static_cast<std::int16_t>((bytes_read + kRecord / 2) / kRecord);
  int delivered = state_.RecordsInBlock * kRecord;
  if (delivered > bytes_read)
    std::fill(state_.ListBlock.begin() + bytes_read, state_.ListBlock.begin() + delivered, std::uint8_t{' '});
}

void ListScan::CloseList() { helpers_.CloseAndForget(handle_); }

}  // namespace vinta::search
