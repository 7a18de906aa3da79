/*
 * Runs the block-wise list scan directly, without a session, over lists sized around the block
 * limit. A pass is Prepare once, then Next until it returns something other than a record; the
 * record itself is picked up from the shared scan state. The tests also watch the number of
 * further reads and the handle, which must be 0 when the pass is over, whether it ended well or
 * failed.
 */
#include "search/list_scan.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/board_files.h"
#include "support/board_lists.h"

namespace vinta::search {
namespace {

using testing::BoardRecords;

// Opens a list of the given bytes and scans it to the end.
struct ScannedList {
  std::vector<std::string> records;
  int further_blocks = 0;  // reads after the first one
  ScanResult ending = ScanResult::kRecord;
  std::int16_t handle_after = -1;
};

ScannedList Scan(const std::string& bytes) {
  testing::BoardFiles board;
  board.dir.Write("L.LST", bytes);
  sys::FileHelpers helpers(board.files);
  std::int16_t handle = 0;
  std::int16_t error = 0;
  helpers.DosOpen("C:\\L.LST", 0, 2, handle, error);
  EXPECT_EQ(error, 0);
  session::ListScanState state;
  // The scan works on this very handle and state: a successful Next leaves its record in the
  // state, and the handle variable shows 0 after the end.
  ListScan scan(helpers, handle, state);
  scan.Prepare();
  ScannedList result;
  for (;;) {
    // Has to be asked before Next, which does the reading. The first block is not counted, so a
    // list of one record gives 0.
    if (scan.NeedsFurtherBlock()) ++result.further_blocks;
    result.ending = scan.Next();
    if (result.ending != ScanResult::kRecord) break;
    // Kept right away, because the next call of Next puts another record in the same place.
    result.records.push_back(state.Record);
  }
  result.handle_after = handle;
  return result;
}

TEST(ListScan, DeliversEveryRecordOfListsAroundTheBlockSize) {
  struct Case {
    int records;
    int further_blocks;
  };
  // 250 records fill one block exactly: an extra read finds the end.
  const Case cases[] = {{0, 0}, {1, 0}, {249, 0}, {250, 1}, {251, 1}, {500, 2}, {749, 2}};
  // With 749 records the third block is short, 249, and reveals the end by itself: two further
  // reads. With 500 the second further read is the one that finds nothing.
  for (const Case& c : cases) {
    std::string bytes = BoardRecords("609", "NJ", "Board", c.records);
    ScannedList scanned = Scan(bytes);
    ASSERT_EQ(scanned.records.size(), static_cast<std::size_t>(c.records)) << c.records;
    for (int n = 0; n < c.records; ++n)
      ASSERT_EQ(scanned.records[n], bytes.substr(n * 79, 79)) << c.records << " record " << n;
    EXPECT_EQ(scanned.further_blocks, c.further_blocks) << c.records;
    EXPECT_EQ(scanned.ending, ScanResult::kEnd);
    EXPECT_EQ(scanned.handle_after, 0) << "the list is closed at its end";
  }
}

TEST(ListScan, TrailingFragmentOfFortyBytesOrMoreIsARecordWithABlankEnd) {
  // The fragment follows a full block, so stale bytes of that block would show.
  std::string full = BoardRecords("201", "NJ", "Full", 250);
  struct Case {
    std::size_t fragment;
    std::size_t records;
  };
  // 39 bytes are dropped; 40 bytes become a record with 39 blanks added, and 78 bytes need just
  // one.
  const Case cases[] = {{39, 250}, {40, 251}, {78, 251}};
  for (const Case& c : cases) {
    ScannedList scanned = Scan(full + std::string(c.fragment, 'F'));
    ASSERT_EQ(scanned.records.size(), c.records) << c.fragment;
    if (c.records == 251) {
      EXPECT_EQ(scanned.records.back(), std::string(c.fragment, 'F') + std::string(79 - c.fragment, ' '));
    }
  }
}

TEST(ListScan, FailedReadEndsThePassAsAReadError) {
  testing::BoardFiles board;
  sys::FileHelpers helpers(board.files);
  std::int16_t handle = 19;  // never opened: the read fails with "invalid handle"
  session::ListScanState state;
  ListScan scan(helpers, handle, state);
  scan.Prepare();
  EXPECT_EQ(scan.Next(), ScanResult::kReadError);
  // The second call must not fall back to kEnd, or a caller asking again would take the failed
  // pass for a complete list.
  EXPECT_EQ(scan.Next(), ScanResult::kReadError) << "a failed pass stays failed";
  EXPECT_EQ(handle, 0);
}

}  // namespace
}  // namespace vinta::search
