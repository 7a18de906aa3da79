// Scans arbitrary file bytes as a searchable list and checks that every record
// delivered is the file's own bytes (a fragment's missing end blanked), that a
// fragment of 40 bytes or more is a record, and that the list is closed at its
// end. The first bytes of the input also serve as a text to search, which the
// block marking must find exactly where the record-by-record test does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_board.h"
#include "search/list_record.h"
#include "search/list_scan.h"

namespace {

using vinta::fuzzing::Check;

constexpr std::size_t kRecord = 79;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vinta::fuzzing::FuzzBoard board;
  board.Write(data, size);
  vinta::sys::FileHelpers helpers(board.files);
  std::int16_t handle = 0;
  std::int16_t error = 0;
  helpers.DosOpen("C:\\INPUT", 0, 2, handle, error);
  Check(error == 0 && handle != 0);

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string needle(bytes.substr(0, size % 7));
  vinta::session::ListScanState state;
  vinta::search::ListScan scan(helpers, handle, state);
  scan.Prepare();
  vinta::search::RecordMarks marks;
  std::size_t records = 0;
  vinta::search::ScanResult result;
  while ((result = scan.Next()) == vinta::search::ScanResult::kRecord) {
    if (scan.FirstOfBlock()) vinta::search::MarkRecordsHolding(needle, scan.BlockRecords(), marks);
    std::string expected(bytes.substr(records * kRecord, kRecord));
    expected.resize(kRecord, ' ');
    Check(state.Record == expected);
    Check(marks[state.RecordIndex - 1] == vinta::search::HoldsText(needle, state.Record));
    ++records;
  }
  Check(result == vinta::search::ScanResult::kEnd);
  Check(records == (size + kRecord / 2) / kRecord);
  Check(handle == 0);
  return 0;
}
