#include "machine/video.h"

#include <gtest/gtest.h>

namespace vinta::machine {
namespace {

TEST(VideoMemory, CellsAndBytesAreTheSameMemory) {
  VideoMemory video;
  video.Set(1, 2, 3, Cell{'A', 0x1E});
  int offset = VideoMemory::kPageBytes + ((2 - 1) * 80 + 2) * 2;
  EXPECT_EQ(video.PeekByte(offset), 'A');
  EXPECT_EQ(video.PeekByte(offset + 1), 0x1E);
  EXPECT_EQ(video.At(0, 2, 3), Cell{});
  video.PokeByte(VideoMemory::kPageBytes * VideoMemory::kPages, 'X');  // past the end: ignored
  EXPECT_EQ(video.Snapshot(1).Row(2).substr(0, 3), "  A");
}

TEST(VideoMemory, MoveRowsCopiesWholeRowsAndLeavesOutRowsOffThePage) {
  struct Case {
    int from, to, rows;
    std::string expected;  // the first character of rows 1 to 25 afterwards
  };
  const std::string rows = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  const Case cases[] = {
      {2, 1, 23, "BCDEFGHIJKLMNOPQRSTUVWXXY"},  // the console's scroll of rows 1-24
      {1, 2, 3, "AABCEFGHIJKLMNOPQRSTUVWXY"},   // overlapping downwards
      {24, 1, 5, "XYCDEFGHIJKLMNOPQRSTUVWXY"},  // rows past 25 are left out
      {1, 24, 5, "ABCDEFGHIJKLMNOPQRSTUVWAB"},
      {0, 1, 2, "AACDEFGHIJKLMNOPQRSTUVWXY"},   // row 0 is not on the page: only row 1 moves
  };
  for (const Case& c : cases) {
    VideoMemory video;
    for (int row = 1; row <= 25; ++row) {
      video.Set(2, row, 1, Cell{static_cast<std::uint8_t>(rows[row - 1]), 7});
      video.Set(2, row, 80, Cell{static_cast<std::uint8_t>(rows[row - 1]), 0x1F});
    }
    video.MoveRows(2, c.from, c.to, c.rows);
    std::string firsts, lasts;
    for (int row = 1; row <= 25; ++row) {
      firsts += static_cast<char>(video.At(2, row, 1).character);
      lasts += static_cast<char>(video.At(2, row, 80).character);
    }
    EXPECT_EQ(firsts, c.expected) << c.from << " " << c.to << " " << c.rows;
    EXPECT_EQ(lasts, c.expected) << "whole rows";
  }
}

}  // namespace
}  // namespace vinta::machine
