#include "sys/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "support/board_files.h"

namespace vinta::sys {
namespace {

using platform::Access;
using platform::Share;

class FileHelpersTest : public ::testing::Test {
 protected:
  FileHelpersTest() {
    board_.Write("list/Board.dat", "some boards");
    board_.MakeDirectory("down");
  }
  OpenedHandle OpenList(const std::string& name) { return helpers_.DosOpen(name, Access::kRead, Share::kDenyWrite); }
  testing::BoardFiles fixture_;
  const testing::TempDir& board_ = fixture_.dir;
  platform::FileSystem& files_ = fixture_.files;
  FileHelpers helpers_{files_};
};

TEST_F(FileHelpersTest, FileExistsOnlyForFilesThatOpen) {
  const std::string long_name(71, 'N');  // "C:\LIST\" and it make 79 characters
  board_.Write("list/" + long_name, "x");
  struct Case {
    std::string name;
    bool expected;
  };
  const Case cases[] = {
      {"C:\\LIST\\BOARD.DAT", true},
      {"c:\\list\\board.dat", true},
      {"C:\\LIST\\" + long_name + std::string(21, 'X'), true},
      {"C:\\LIST\\" + long_name.substr(1), false},
      {"", false},
      {"C:\\LIST\\MISSING.DAT", false},
      {"C:\\LIST", false},
      {"C:\\LIST\\", false},
      {"Q:\\LIST\\BOARD.DAT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(helpers_.FileExists(c.name), c.expected) << c.name;
}

TEST_F(FileHelpersTest, FileExistenceKeepsTheSystemsReason) {
  EXPECT_EQ(helpers_.FileExistence("C:\\LIST\\MISSING.DAT").why_not, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(helpers_.FileExistence("").why_not) << "an empty name asks the system nothing";
  const Existence found = helpers_.FileExistence("C:\\LIST\\BOARD.DAT");
  EXPECT_TRUE(found.exists);
  EXPECT_FALSE(found.why_not);
}

TEST_F(FileHelpersTest, FileExistsFindsFilesOthersHoldOpen) {
  for (const Share share : {Share::kDenyWrite, Share::kDenyAll}) {
    const platform::OpenResult held = files_.Open("C:\\LIST\\BOARD.DAT", Access::kReadWrite, share);
    ASSERT_TRUE(held.ok());
    EXPECT_TRUE(helpers_.FileExists("C:\\LIST\\BOARD.DAT"));
    files_.Close(held.descriptor);
  }
}

TEST_F(FileHelpersTest, DosOpenResultsAndHandles) {
  struct Case {
    const char* name;
    Access access;
    DosError expected_error;
  };
  const Case failures[] = {
      {"", Access::kRead, DosError::kFileNotFound},
      {"C:\\LIST\\MISSING.DAT", Access::kRead, DosError::kFileNotFound},
      {"C:\\NODIR\\BOARD.DAT", Access::kRead, DosError::kPathNotFound},
      {"C:\\LIST", Access::kRead, DosError::kAccessDenied},
      {"C:\\LIST\\BOARD.DAT", Access::kCreate, DosError::kInvalidAccess},
      {"C:\\LIST\\BOARD.DAT", Access::kAppend, DosError::kInvalidAccess},
  };
  for (const Case& c : failures) {
    const OpenedHandle opened = helpers_.DosOpen(c.name, c.access, Share::kDenyWrite);
    EXPECT_EQ(opened.error, c.expected_error) << c.name;
    EXPECT_FALSE(opened.handle.IsOpen()) << c.name;
  }

  std::vector<DosHandle> handles;
  OpenedHandle opened;
  for (;;) {
    opened = OpenList("C:\\LIST\\BOARD.DAT");
    if (opened.error != DosError::kNone) break;
    EXPECT_TRUE(opened.handle.IsOpen());
    handles.push_back(opened.handle);
  }
  EXPECT_EQ(opened.error, DosError::kTooManyOpenFiles);
  EXPECT_FALSE(opened.handle.IsOpen());
  EXPECT_EQ(handles.size(), 16u);
  helpers_.DosClose(handles[3]);
  helpers_.DosClose(handles[3]);  // a second close has no effect
  opened = OpenList("C:\\LIST\\BOARD.DAT");
  EXPECT_EQ(opened.error, DosError::kNone);
  EXPECT_EQ(opened.handle, handles[3]) << "a closed handle is free again";
}

TEST_F(FileHelpersTest, DosOpenSharingConflictAfterTheRetries) {
  const OpenedHandle log = helpers_.DosOpen("C:\\LIST\\BOARD.DAT", Access::kWrite, Share::kDenyAll);
  ASSERT_EQ(log.error, DosError::kNone);
  helpers_.SetShareRetry(8, 3);
  const double before = fixture_.clock.SecondsSinceMidnight();
  EXPECT_EQ(OpenList("C:\\LIST\\BOARD.DAT").error, DosError::kSharingViolation);
  EXPECT_NEAR(fixture_.clock.SecondsSinceMidnight() - before,
              8 * 3 * platform::FileSystem::kRetryDelayUnitSeconds, 1e-6);
  helpers_.DosClose(log.handle);
  EXPECT_EQ(OpenList("C:\\LIST\\BOARD.DAT").error, DosError::kNone);
  EXPECT_TRUE(FileHelpers::ShareInstalled());
}

TEST_F(FileHelpersTest, BlockReadsOfAListOfExactlyOneBlock) {
  std::string list(kListBlockBytes, '\0');
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<char>(i % 251);
  board_.Write("list/FULL.DAT", list);
  const OpenedHandle opened = OpenList("C:\\LIST\\FULL.DAT");
  ASSERT_EQ(opened.error, DosError::kNone);
  std::vector<std::uint8_t> block(kListBlockBytes);
  const BlockRead nothing = helpers_.DosReadBlock(opened.handle, std::span(block).first(0));
  EXPECT_EQ(nothing.bytes, 0u);
  EXPECT_EQ(nothing.end, BlockEnd::kFull);
  const BlockRead full = helpers_.DosReadBlock(opened.handle, block);
  EXPECT_EQ(full.bytes, block.size());
  EXPECT_EQ(full.end, BlockEnd::kFull);
  EXPECT_EQ(std::string(block.begin(), block.end()), list);
  const BlockRead after = helpers_.DosReadBlock(opened.handle, block);
  EXPECT_EQ(after.bytes, 0u);
  EXPECT_EQ(after.end, BlockEnd::kShort);

  std::string record(79, ' ');
  FileHelpers::CopyRecord(block.data(), 1, record);
  EXPECT_EQ(record, list.substr(0, 79));
  FileHelpers::CopyRecord(block.data(), 250, record);
  EXPECT_EQ(record, list.substr(19671, 79));
  record.assign(5, ' ');
  FileHelpers::CopyRecord(block.data(), 3, record);
  EXPECT_EQ(record, list.substr(10, 5));

  helpers_.DosClose(opened.handle);
  const BlockRead closed = helpers_.DosReadBlock(opened.handle, std::span(block).first(10));
  EXPECT_EQ(closed.bytes, 0u);
  EXPECT_EQ(closed.end, BlockEnd::kFailed);
  EXPECT_EQ(closed.error, DosError::kInvalidHandle);
}

TEST_F(FileHelpersTest, LongListsReadBackWholeThroughTwoHandles) {
  std::string lists[2] = {std::string(300001, '\0'), std::string(150000, '\0')};
  for (std::size_t i = 0; i < lists[0].size(); ++i) lists[0][i] = static_cast<char>(i * 7 % 253);
  for (std::size_t i = 0; i < lists[1].size(); ++i) lists[1][i] = static_cast<char>(i * 11 % 241);
  board_.Write("list/ONE.DAT", lists[0]);
  board_.Write("list/TWO.DAT", lists[1]);
  const DosHandle handles[2] = {OpenList("C:\\LIST\\ONE.DAT").handle, OpenList("C:\\LIST\\TWO.DAT").handle};
  std::string read_back[2];
  BlockEnd ends[2] = {BlockEnd::kFull, BlockEnd::kFull};
  std::vector<std::uint8_t> block(kListBlockBytes);
  while (ends[0] == BlockEnd::kFull || ends[1] == BlockEnd::kFull) {
    for (int which = 0; which < 2; ++which) {
      if (ends[which] != BlockEnd::kFull) continue;
      const BlockRead read = helpers_.DosReadBlock(handles[which], block);
      ends[which] = read.end;
      read_back[which].append(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read.bytes));
    }
  }
  EXPECT_EQ(ends[0], BlockEnd::kShort);
  EXPECT_EQ(ends[1], BlockEnd::kShort);
  EXPECT_TRUE(read_back[0] == lists[0]);
  EXPECT_TRUE(read_back[1] == lists[1]);
}

TEST_F(FileHelpersTest, ShortReadAtTheEndOfAList) {
  board_.Write("list/SHORT.DAT", std::string(100, 'r'));
  const OpenedHandle opened = OpenList("C:\\LIST\\SHORT.DAT");
  std::vector<std::uint8_t> block(kListBlockBytes);
  const BlockRead read = helpers_.DosReadBlock(opened.handle, block);
  EXPECT_EQ(read.bytes, 100u);
  EXPECT_EQ(read.end, BlockEnd::kShort);
  helpers_.DosClose(opened.handle);
}

TEST_F(FileHelpersTest, FindFirstGivesTheEntryOrTheError) {
  board_.Write("down/LIST.ZIP", std::string(70000, 'z'));
  board_.Write("down/east.zip", std::string(40000, 'z'));
  board_.Write("down/.hidden", "h");
  board_.MakeDirectory("down/SUB");
  board_.Write("TOP.TXT", "top");
  std::filesystem::resize_file(board_.Write("down/HUGE.ARC", ""), 5'000'000'000);
  struct Case {
    std::string spec;
    int attributes;
    DosError expected;
    std::string name;
    std::int64_t size;
  };
  const Case cases[] = {
      {"C:\\DOWN\\LIST.ZIP", 0, DosError::kNone, "LIST.ZIP", 70000},
      {"c:\\down\\list.zip", 0, DosError::kNone, "LIST.ZIP", 70000},
      {"C:\\DOWN\\*.ZIP", 0, DosError::kNone, "LIST.ZIP", 70000},  // before east.zip in byte order
      {"C:\\DOWN\\E*.*", 0, DosError::kNone, "east.zip", 40000},
      {"C:\\DOWN\\HUGE.ARC", 0, DosError::kNone, "HUGE.ARC", 5'000'000'000},
      {"C:\\DOWN\\*.ARJ", 0, DosError::kNoMoreFiles, "", 0},
      {"C:\\DOWN\\NONE.ZIP", 0, DosError::kFileNotFound, "", 0},
      {"C:\\NODIR\\*.*", 0, DosError::kPathNotFound, "", 0},
      {"C:\\DOWN\\SUB", 0, DosError::kFileNotFound, "", 0},
      {"C:\\DOWN\\.HIDDEN", 0, DosError::kFileNotFound, "", 0},
      {"C:\\DOWN\\.HIDDEN", 0x02, DosError::kNone, ".hidden", 1},
      {"C:*.TXT", 0, DosError::kNone, "TOP.TXT", 3},
      {"C:\\DOWN\\", 0, DosError::kFileNotFound, "", 0},
      {"", 0, DosError::kFileNotFound, "", 0},
  };
  for (const Case& c : cases) {
    const FoundEntry entry = helpers_.FindFirst(c.spec, c.attributes);
    EXPECT_EQ(entry.error, c.expected) << c.spec;
    EXPECT_EQ(entry.found(), c.expected == DosError::kNone) << c.spec;
    EXPECT_EQ(entry.name, c.name) << c.spec;
    EXPECT_EQ(entry.size, c.size) << c.spec;
  }
  const FoundEntry directory = helpers_.FindFirst("C:\\DOWN\\SUB", 0x10);
  EXPECT_TRUE(directory.found());
  EXPECT_EQ(directory.name, "SUB");
}

TEST_F(FileHelpersTest, RenameFileResults) {
  board_.Write("list/BOARD.OLD", "older");
  struct Case {
    std::string from;
    std::string to;
    DosError expected;
  };
  const Case cases[] = {
      {"", "C:\\LIST\\X.DAT", DosError::kFileNotFound},
      {"C:\\LIST\\BOARD.DAT", "", DosError::kFileNotFound},
      {"C:\\LIST\\BOARD.DAT", "C:\\LIST\\board.old", DosError::kAccessDenied},
      {"C:\\LIST\\NONE.DAT", "C:\\LIST\\X.DAT", DosError::kFileNotFound},
      {"C:\\LIST\\BOARD.DAT", "C:\\LIST\\BOARD.BAK", DosError::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(helpers_.RenameFile(c.from, c.to), c.expected) << c.from << " -> " << c.to;
  EXPECT_EQ(board_.Read("list/BOARD.BAK"), "some boards");
  EXPECT_EQ(board_.Read("list/BOARD.OLD"), "older");
}

}  // namespace
}  // namespace vinta::sys
