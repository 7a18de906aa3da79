#include "sys/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/board_files.h"

namespace vinta::sys {
namespace {

namespace dos = platform::dos;
using platform::Access;
using platform::Share;

class FileHelpersTest : public ::testing::Test {
 protected:
  FileHelpersTest() {
    board_.Write("list/Board.dat", "some boards");
    board_.MakeDirectory("down");
  }
  std::int16_t Exists(const std::string& name) {
    std::int16_t result = 99;
    helpers_.FileExists(name, result);
    return result;
  }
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
    std::int16_t expected;
  };
  const Case cases[] = {
      {"C:\\LIST\\BOARD.DAT", -1},
      {"c:\\list\\board.dat", -1},
      {"C:\\LIST\\" + long_name + std::string(21, 'X'), -1},
      {"C:\\LIST\\" + long_name.substr(1), 0},
      {"", 0},
      {"C:\\LIST\\MISSING.DAT", 0},
      {"C:\\LIST", 0},
      {"C:\\LIST\\", 0},
      {"Q:\\LIST\\BOARD.DAT", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Exists(c.name), c.expected) << c.name;
}

TEST_F(FileHelpersTest, FileExistsFindsFilesOthersHoldOpen) {
  for (const Share share : {Share::kDenyWrite, Share::kDenyAll}) {
    const platform::OpenResult held = files_.Open("C:\\LIST\\BOARD.DAT", Access::kReadWrite, share);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(Exists("C:\\LIST\\BOARD.DAT"), -1);
    files_.Close(held.descriptor);
  }
}

TEST_F(FileHelpersTest, DosOpenResultsAndHandles) {
  std::int16_t handle = 77;
  std::int16_t error = 77;
  helpers_.DosOpen("", 0, 2, handle, error);
  EXPECT_EQ(error, dos::kFileNotFound);
  EXPECT_EQ(handle, 77) << "an empty name leaves the handle";

  struct Case {
    const char* name;
    std::int16_t access;
    std::int16_t share;
    std::int16_t expected_error;
  };
  const Case failures[] = {
      {"C:\\LIST\\MISSING.DAT", 0, 2, dos::kFileNotFound},
      {"C:\\NODIR\\BOARD.DAT", 0, 2, dos::kPathNotFound},
      {"C:\\LIST", 0, 2, dos::kAccessDenied},
      {"C:\\LIST\\BOARD.DAT", 3, 2, dos::kInvalidAccess},
      {"C:\\LIST\\BOARD.DAT", 0, 5, dos::kInvalidAccess},
  };
  for (const Case& c : failures) {
    handle = 77;
    helpers_.DosOpen(c.name, c.access, c.share, handle, error);
    EXPECT_EQ(error, c.expected_error) << c.name;
    EXPECT_EQ(handle, 0) << c.name;
  }

  std::vector<std::int16_t> handles;
  for (;;) {
    helpers_.DosOpen("C:\\LIST\\BOARD.DAT", 0, 2, handle, error);
    if (error != 0) break;
    EXPECT_GT(handle, 0);
    handles.push_back(handle);
  }
  EXPECT_EQ(error, dos::kTooManyOpenFiles);
  EXPECT_EQ(handles.size(), 16u);
  helpers_.DosClose(handles[3]);
  helpers_.DosClose(handles[3]);  // a second close has no effect
  helpers_.DosOpen("C:\\LIST\\BOARD.DAT", 0, 2, handle, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(handle, handles[3]) << "a closed handle is free again";
}

TEST_F(FileHelpersTest, DosOpenSharingConflictAfterTheRetries) {
  std::int16_t log_handle = 0;
  std::int16_t error = 0;
  helpers_.DosOpen("C:\\LIST\\BOARD.DAT", 1, 1, log_handle, error);
  ASSERT_EQ(error, 0);
  helpers_.SetShareRetry(8, 3);
  const double before = fixture_.clock.SecondsSinceMidnight();
  std::int16_t handle = 0;
  helpers_.DosOpen("C:\\LIST\\BOARD.DAT", 0, 2, handle, error);
  EXPECT_EQ(error, dos::kSharingViolation);
  EXPECT_NEAR(fixture_.clock.SecondsSinceMidnight() - before,
              8 * 3 * platform::FileSystem::kRetryDelayUnitSeconds, 1e-6);
  helpers_.DosClose(log_handle);
  helpers_.DosOpen("C:\\LIST\\BOARD.DAT", 0, 2, handle, error);
  EXPECT_EQ(error, 0);
  std::int16_t installed = 0;
  FileHelpers::ShareInstalled(installed);
  EXPECT_EQ(installed, -1);
}

TEST_F(FileHelpersTest, BlockReadsOfAListOfExactlyOneBlock) {
  std::string list(kListBlockBytes, '\0');
  for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<char>(i % 251);
  board_.Write("list/FULL.DAT", list);
  std::int16_t handle = 0;
  std::int16_t error = 0;
  helpers_.DosOpen("C:\\LIST\\FULL.DAT", 0, 2, handle, error);
  ASSERT_EQ(error, 0);
  std::vector<std::uint8_t> block(kListBlockBytes);
  std::int32_t bytes_read = 5;
  std::int16_t status = 5;
  helpers_.DosReadBlock(handle, block.data(), 0, bytes_read, status);
  EXPECT_EQ(bytes_read, 5);
  EXPECT_EQ(status, 5);
  helpers_.DosReadBlock(handle, block.data(), kListBlockBytes, bytes_read, status);
  EXPECT_EQ(bytes_read, kListBlockBytes);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(std::string(block.begin(), block.end()), list);
  helpers_.DosReadBlock(handle, block.data(), kListBlockBytes, bytes_read, status);
  EXPECT_EQ(bytes_read, 0);
  EXPECT_EQ(status, -1);

  std::string record(79, ' ');
  FileHelpers::CopyRecord(block.data(), 1, record);
  EXPECT_EQ(record, list.substr(0, 79));
  FileHelpers::CopyRecord(block.data(), 250, record);
  EXPECT_EQ(record, list.substr(19671, 79));
  record.assign(5, ' ');
  FileHelpers::CopyRecord(block.data(), 3, record);
  EXPECT_EQ(record, list.substr(10, 5));

  helpers_.DosClose(handle);
  helpers_.DosReadBlock(handle, block.data(), 10, bytes_read, status);
  EXPECT_EQ(bytes_read, 0);
  EXPECT_EQ(status, dos::kInvalidHandle);
}

TEST_F(FileHelpersTest, LongListsReadBackWholeThroughTwoHandles) {
  std::string lists[2] = {std::string(300001, '\0'), std::string(150000, '\0')};
  for (std::size_t i = 0; i < lists[0].size(); ++i) lists[0][i] = static_cast<char>(i * 7 % 253);
  for (std::size_t i = 0; i < lists[1].size(); ++i) lists[1][i] = static_cast<char>(i * 11 % 241);
  board_.Write("list/ONE.DAT", lists[0]);
  board_.Write("list/TWO.DAT", lists[1]);
  std::int16_t handles[2] = {0, 0};
  std::int16_t error = 0;
  helpers_.DosOpen("C:\\LIST\\ONE.DAT", 0, 2, handles[0], error);
  helpers_.DosOpen("C:\\LIST\\TWO.DAT", 0, 2, handles[1], error);
  std::string read_back[2];
  std::int16_t statuses[2] = {0, 0};
  std::vector<std::uint8_t> block(kListBlockBytes);
  while (statuses[0] == 0 || statuses[1] == 0) {
    for (int which = 0; which < 2; ++which) {
      if (statuses[which] != 0) continue;
      std::int32_t bytes_read = 0;
      helpers_.DosReadBlock(handles[which], block.data(), kListBlockBytes, bytes_read,
                            statuses[which]);
      read_back[which].append(block.begin(), block.begin() + bytes_read);
    }
  }
  EXPECT_EQ(statuses[0], -1);
  EXPECT_EQ(statuses[1], -1);
  EXPECT_TRUE(read_back[0] == lists[0]);
  EXPECT_TRUE(read_back[1] == lists[1]);
}

TEST_F(FileHelpersTest, ShortReadAtTheEndOfAList) {
  board_.Write("list/SHORT.DAT", std::string(100, 'r'));
  std::int16_t handle = 0;
  std::int16_t error = 0;
  helpers_.DosOpen("C:\\LIST\\SHORT.DAT", 0, 2, handle, error);
  std::vector<std::uint8_t> block(kListBlockBytes);
  std::int32_t bytes_read = 0;
  std::int16_t status = 0;
  helpers_.DosReadBlock(handle, block.data(), kListBlockBytes, bytes_read, status);
  EXPECT_EQ(bytes_read, 100);
  EXPECT_EQ(status, -1);
  helpers_.DosClose(handle);
}

TEST_F(FileHelpersTest, FindFirstAndTheFoundSize) {
  board_.Write("down/LIST.ZIP", std::string(70000, 'z'));
  board_.Write("down/east.zip", std::string(40000, 'z'));
  board_.Write("down/.hidden", "h");
  board_.MakeDirectory("down/SUB");
  board_.Write("TOP.TXT", "top");
  struct Case {
    std::string spec;
    std::int16_t attributes;
    std::int16_t expected;
    std::int32_t size;
  };
  const Case cases[] = {
      {"C:\\DOWN\\LIST.ZIP", 0, 0, 70000},
      {"c:\\down\\list.zip", 0, 0, 70000},
      {"C:\\DOWN\\*.ZIP", 0, 0, 70000},  // LIST.ZIP comes before east.zip in byte order
      {"C:\\DOWN\\E*.*", 0, 0, 40000},
      {"C:\\DOWN\\*.ARJ", 0, dos::kNoMoreFiles, 0},
      {"C:\\DOWN\\NONE.ZIP", 0, dos::kFileNotFound, 0},
      {"C:\\NODIR\\*.*", 0, dos::kPathNotFound, 0},
      {"C:\\DOWN\\SUB", 0, dos::kFileNotFound, 0},
      {"C:\\DOWN\\SUB", 0x10, 0, 0},
      {"C:\\DOWN\\.HIDDEN", 0, dos::kFileNotFound, 0},
      {"C:\\DOWN\\.HIDDEN", 0x02, 0, 1},
      {"C:*.TXT", 0, 0, 3},
      {"C:\\DOWN\\", 0, dos::kFileNotFound, 0},
  };
  for (const Case& c : cases) {
    std::int16_t result = 99;
    helpers_.FindFirst(c.spec, c.attributes, result);
    EXPECT_EQ(result, c.expected) << c.spec;
    std::int16_t low = 1;
    std::int16_t high = 1;
    helpers_.FoundSize(low, high);
    const std::int32_t rebuilt = high * 65536 + (low < 0 ? low + 65536 : low);
    if (c.expected != 0) {
      EXPECT_EQ(rebuilt, 0) << "a failed search leaves no entry";
    } else if (!c.spec.ends_with("SUB")) {
      EXPECT_EQ(rebuilt, c.size) << c.spec;
    }
  }
  std::int16_t result = 99;
  helpers_.FindFirst("", 0, result);
  EXPECT_EQ(result, -1);
}

TEST_F(FileHelpersTest, FoundSizeOfAHugeFileStaysPositive) {
  std::filesystem::resize_file(board_.Write("down/HUGE.ZIP", ""), 5'000'000'000);
  std::int16_t result = 99;
  helpers_.FindFirst("C:\\DOWN\\HUGE.ZIP", 0, result);
  ASSERT_EQ(result, 0);
  std::int16_t low = 0;
  std::int16_t high = 0;
  helpers_.FoundSize(low, high);
  EXPECT_EQ(high, 0x7FFF);
  EXPECT_EQ(low, -1);
}

TEST_F(FileHelpersTest, RenameFileResults) {
  board_.Write("list/BOARD.OLD", "older");
  struct Case {
    std::string from;
    std::string to;
    std::int16_t expected;
  };
  const Case cases[] = {
      {"", "C:\\LIST\\X.DAT", dos::kFileNotFound},
      {"C:\\LIST\\BOARD.DAT", "", dos::kFileNotFound},
      {"C:\\LIST\\BOARD.DAT", "C:\\LIST\\board.old", dos::kAccessDenied},
      {"C:\\LIST\\NONE.DAT", "C:\\LIST\\X.DAT", dos::kFileNotFound},
      {"C:\\LIST\\BOARD.DAT", "C:\\LIST\\BOARD.BAK", 0},
  };
  for (const Case& c : cases) {
    std::int16_t result = 99;
    helpers_.RenameFile(c.from, c.to, result);
    EXPECT_EQ(result, c.expected) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(board_.Read("list/BOARD.BAK"), "some boards");
  EXPECT_EQ(board_.Read("list/BOARD.OLD"), "older");
}

}  // namespace
}  // namespace vinta::sys
