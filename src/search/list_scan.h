// The block-wise pass over a searchable list: blocks of 250 records of 79 bytes,
// read several at a time, records taken out by position.
#pragma once

#include <cstdint>
#include <string_view>

#include "search/list_record.h"
#include "session/list_scan_state.h"
#include "sys/file_helpers.h"

namespace vinta::search {

// What asking for the next record gave.
enum class ScanResult {
  kRecord,     // the record is in the state's Record
  kEnd,        // the list is exhausted (and closed)
  kReadError,  // a block read failed with a DOS error (the list is closed)
};

// A view of the open list (its DOS handle) and its pass state.
class ListScan {
 public:
  ListScan(sys::FileHelpers& helpers, sys::DosHandle& handle, session::ListScanState& state)
      : helpers_(helpers), handle_(handle), state_(state) {}

  // A fresh pass: a blank record, nothing read yet, more to read.
  void Prepare();
  // The next call of Next must read a block after the first one.
  bool NeedsFurtherBlock() const {
    return state_.BlockLoaded && state_.BlockStatus == sys::BlockEnd::kFull &&
           state_.RecordIndex >= state_.RecordsInBlock;
  }
  // Passes over the records left in the block that do not hold needle, as taking
  // and testing each in turn would, without taking them; returns how many.
  int PassRecordsWithout(std::string_view needle) {
    const int taken = state_.RecordIndex;
    const auto passed = static_cast<int>(RecordsBeforeText(needle, state_.Block() + taken * session::kListRecordBytes,
                                                           static_cast<std::size_t>(state_.RecordsInBlock - taken)));
    state_.RecordIndex += passed;
    return passed;
  }
  // Passes over the records left in the block whose field at column is not code, as
  // taking and comparing each in turn would, without taking them; returns how many.
  int PassRecordsWithoutCode(std::string_view code, int column) {
    const int taken = state_.RecordIndex;
    const auto passed =
        static_cast<int>(RecordsBeforeCode(code, column, state_.Block() + taken * session::kListRecordBytes,
                                           static_cast<std::size_t>(state_.RecordsInBlock - taken)));
    state_.RecordIndex += passed;
    return passed;
  }
  // Takes the next record; at the end or on a failed read the list is closed.
  // (Inline: the searches call it once per record of lists of a million.)
  ScanResult Next() {
    if (state_.RecordIndex >= state_.RecordsInBlock) return NextBlock();
    sys::FileHelpers::CopyRecord(state_.Block(), ++state_.RecordIndex, state_.Record);
    return ScanResult::kRecord;
  }

 private:
  ScanResult NextBlock();
  void ReadBlock();
  void ReadPiece();
  void CloseList();
  sys::FileHelpers& helpers_;
  sys::DosHandle& handle_;
  session::ListScanState& state_;
};

}  // namespace vinta::search
