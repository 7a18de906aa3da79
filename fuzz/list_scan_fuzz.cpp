// Scans arbitrary file bytes as a searchable list and checks that every record
// delivered is the file's own bytes (a fragment's missing end blanked), that a
// fragment of 40 bytes or more is a record, that only reads after the first one
// count as further blocks, and that the list is closed at its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "search/list_scan.h"
#include "support/board_files.h"

namespace {

using vinta::fuzzing::Check;

constexpr std::size_t kRecord = 79;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vinta::testing::BoardFiles board;
  board.dir.Write("INPUT", std::string_view(reinterpret_cast<const char*>(data), size));
  vinta::sys::FileHelpers helpers(board.files);
  vinta::sys::OpenedHandle opened =
      helpers.DosOpen("C:\\INPUT", vinta::platform::Access::kRead, vinta::platform::Share::kDenyWrite);
  Check(opened.error == vinta::sys::DosError::kNone && opened.handle.IsOpen());

  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vinta::session::ListScanState state;
  vinta::search::ListScan scan(helpers, opened.handle, state);
  scan.Prepare();
  std::size_t records = 0;
  std::size_t further_blocks = 0;
  vinta::search::ScanResult result;
  for (;;) {
    if (scan.NeedsFurtherBlock()) ++further_blocks;
    result = scan.Next();
    if (result != vinta::search::ScanResult::kRecord) break;
    std::string expected(bytes.substr(records * kRecord, kRecord));
    expected.resize(kRecord, ' ');
    Check(state.Record == expected);
    ++records;
  }
  Check(result == vinta::search::ScanResult::kEnd);
  Check(records == (size + kRecord / 2) / kRecord);
  Check(further_blocks == size / 19750);
  Check(!opened.handle.IsOpen());
  return 0;
}
