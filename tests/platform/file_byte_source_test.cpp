/*
 * Checks that FileByteSource hands out a file in pieces of the buffer's size, and that the end of
 * the file, 0, stays distinct from a failed read, an empty optional.
 */
#include "platform/file_byte_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/board_files.h"

namespace vinta::platform {
namespace {

TEST(FileByteSource, GivesTheFileInFullBuffersThenTheEnd) {
  testing::BoardFiles board;
  board.dir.Write("TEXT", "0123456789");
  const int descriptor = board.files.Open("C:\\TEXT", Access::kRead, Share::kDenyNone).descriptor;
  FileByteSource source(board.files, descriptor);
  std::uint8_t buffer[4];
  std::string got;
  // Ten bytes through a buffer of four come as 4, 4 and the remaining 2.
  for (std::size_t expected : {4u, 4u, 2u}) {
    const std::optional<std::size_t> read = source.Read(buffer, sizeof buffer);
    ASSERT_EQ(read, expected);
    got.append(reinterpret_cast<const char*>(buffer), *read);
  }
  EXPECT_EQ(source.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(got, "0123456789");
  board.files.Close(descriptor);
}

TEST(FileByteSource, AFailedReadIsNoEnd) {
  testing::BoardFiles board;
  // A directory can be opened for reading, but reading it fails, which gives a real error.
  const int directory = open(board.dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  std::uint8_t buffer[16];
  EXPECT_EQ(FileByteSource(board.files, directory).Read(buffer, sizeof buffer), std::nullopt);
  close(directory);

  board.dir.Write("TEXT", "one\r\ntwo\r\n");
  // "one\r\n" is 5 bytes: the first read delivers them, and only the next one reports the failure.
  board.files.FailReadsAfter("C:\\TEXT", 5);
  const int descriptor = board.files.Open("C:\\TEXT", Access::kRead, Share::kDenyNone).descriptor;
  FileByteSource source(board.files, descriptor);
  EXPECT_EQ(source.Read(buffer, sizeof buffer), 5u);
  EXPECT_EQ(source.Read(buffer, sizeof buffer), std::nullopt);
  board.files.Close(descriptor);
}

}  // namespace
}  // namespace vinta::platform
