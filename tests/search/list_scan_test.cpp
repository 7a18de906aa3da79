#include "search/list_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "support/board_files.h"
#include "support/board_lists.h"

namespace vinta::search {
namespace {

using testing::BoardRecords;

// Opens a list of the given bytes and scans it to the end.
struct ScannedList {
  std::vector<std::string> records;
  int further_blocks = 0;  // blocks after the first one
  int reads = 0;           // reads of the disk
  ScanResult ending = ScanResult::kRecord;
  bool open_after = true;
};

ScannedList ScanOn(platform::FileSystem& files) {
  sys::FileHelpers helpers(files);
  sys::OpenedHandle opened = helpers.DosOpen("C:\\L.LST", platform::Access::kRead, platform::Share::kDenyWrite);
  EXPECT_EQ(opened.error, sys::DosError::kNone);
  session::ListScanState state;
  ListScan scan(helpers, opened.handle, state);
  scan.Prepare();
  ScannedList result;
  for (;;) {
    if (scan.NeedsFurtherBlock()) ++result.further_blocks;
    result.ending = scan.Next();
    if (result.ending != ScanResult::kRecord) break;
    result.records.push_back(state.Record);
  }
  result.open_after = opened.handle.IsOpen();
  return result;
}

ScannedList Scan(const std::string& bytes) {
  testing::BoardFiles board;
  board.dir.Write("L.LST", bytes);
  ScannedList result = ScanOn(board.files);
  result.reads = board.files.reads();
  return result;
}

TEST(ListScan, DeliversEveryRecordOfListsAroundTheBlockAndReadSizes) {
  struct Case {
    int records;
    int further_blocks;
    int reads;
  };
  // A read takes up to 4,000 records. A list that ends on a block's end is read once
  // more, as a read of that block alone would have been: that read finds the end.
  const Case cases[] = {{0, 0, 1},   {1, 0, 1},     {249, 0, 1},   {250, 1, 2},   {251, 1, 1},   {500, 2, 2},
                        {749, 2, 1}, {3999, 15, 1}, {4000, 16, 2}, {4001, 16, 2}, {4250, 17, 3}, {8250, 33, 4}};
  for (const Case& c : cases) {
    std::string bytes = BoardRecords("609", "NJ", "Board", c.records);
    ScannedList scanned = Scan(bytes);
    ASSERT_EQ(scanned.records.size(), static_cast<std::size_t>(c.records)) << c.records;
    for (int n = 0; n < c.records; ++n)
      ASSERT_EQ(scanned.records[n], bytes.substr(n * 79, 79)) << c.records << " record " << n;
    EXPECT_EQ(scanned.further_blocks, c.further_blocks) << c.records;
    EXPECT_EQ(scanned.reads, c.reads) << c.records;
    EXPECT_EQ(scanned.ending, ScanResult::kEnd);
    EXPECT_FALSE(scanned.open_after) << "the list is closed at its end";
  }
}

TEST(ListScan, TrailingFragmentOfFortyBytesOrMoreIsARecordWithABlankEnd) {
  // The fragment follows a full block, or a full read, so stale bytes of them would show.
  struct Case {
    int full_records;
    std::size_t fragment;
    std::size_t records;
  };
  const Case cases[] = {{250, 39, 250}, {250, 40, 251}, {250, 78, 251}, {4000, 39, 4000}, {4000, 40, 4001}};
  for (const Case& c : cases) {
    ScannedList scanned = Scan(BoardRecords("201", "NJ", "Full", c.full_records) + std::string(c.fragment, 'F'));
    ASSERT_EQ(scanned.records.size(), c.records) << c.fragment;
    if (c.records > static_cast<std::size_t>(c.full_records)) {
      EXPECT_EQ(scanned.records.back(), std::string(c.fragment, 'F') + std::string(79 - c.fragment, ' '));
    }
  }
}

TEST(ListScan, FailedReadEndsThePassAsAReadError) {
  testing::BoardFiles board;
  sys::FileHelpers helpers(board.files);
  sys::DosHandle handle;  // never opened: the read fails with "invalid handle"
  session::ListScanState state;
  ListScan scan(helpers, handle, state);
  scan.Prepare();
  EXPECT_EQ(scan.Next(), ScanResult::kReadError);
  EXPECT_EQ(scan.Next(), ScanResult::kReadError) << "a failed pass stays failed";
}

// The system's read over a bad sector: the bytes before it come, and the read fails.
class BadSectorAt : public platform::FileSystem {
 public:
  BadSectorAt(testing::BoardFiles& board, std::size_t sector)
      : FileSystem(board.clock, board.environment.Lookup(), board.dir.path()), sector_(sector) {}
  platform::ReadResult Read(int descriptor, void* buffer, std::size_t count) const override {
    const std::size_t good = std::min(count, sector_ - std::min(sector_, passed_));
    platform::ReadResult got = FileSystem::Read(descriptor, buffer, good);
    passed_ += got.bytes;
    if (good < count) return {got.bytes, platform::dos::kGeneralFailure, std::make_error_code(std::errc::io_error)};
    return got;
  }

 private:
  std::size_t sector_;
  mutable std::size_t passed_ = 0;
};

// Where the disk fails, the records before the block that holds the failure come, then the failure: as when
// each block was read alone.
TEST(ListScan, ADiskFailingWithinAListGivesTheBlocksBeforeTheFailure) {
  struct Case {
    std::size_t sector;
    std::size_t records;
  };
  const Case cases[] = {
      {0, 0}, {100 * 79, 0}, {250 * 79, 250}, {600 * 79 + 40, 500}, {4000 * 79, 4000}, {4600 * 79 + 1, 4500}};
  for (const Case& c : cases) {
    testing::BoardFiles board;
    board.dir.Write("L.LST", BoardRecords("609", "NJ", "Board", 5000));
    BadSectorAt disk(board, c.sector);
    ScannedList scanned = ScanOn(disk);
    EXPECT_EQ(scanned.records.size(), c.records) << c.sector;
    EXPECT_EQ(scanned.ending, ScanResult::kReadError) << c.sector;
    EXPECT_FALSE(scanned.open_after) << c.sector;
  }
}

}  // namespace
}  // namespace vinta::search
