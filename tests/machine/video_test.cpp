/*
 * Checks that VideoMemory acts as one plain block of character and attribute bytes, whether it is
 * reached by cell, by byte offset or through a snapshot. Hand-worked tables cover row moves and
 * scrolls. FlatVideo is a simple model that really moves the bytes; a long random run gives it and
 * VideoMemory the same calls and compares the two from time to time. Pages count from 0, rows and
 * columns from 1.
 */
#include "machine/video.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace vinta::machine {
namespace {

TEST(VideoMemory, CellsAndBytesAreTheSameMemory) {
  VideoMemory video;
  video.Set(1, 2, 3, Cell{'A', 0x1E});
  // Row 2, column 3 is cell 82 of its page, 164 bytes in; the character comes first and its
  // attribute follows.
  int offset = VideoMemory::kPageBytes + ((2 - 1) * 80 + 2) * 2;
  EXPECT_EQ(video.PeekByte(offset), 'A');
  EXPECT_EQ(video.PeekByte(offset + 1), 0x1E);
  // The same place on page 0 must still hold the default cell, so pages do not run into each
  // other.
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
  // In {1, 2, 3} the rows A, B, C land on rows 2 to 4. Copying from the top down in place would
  // spread A over all of them, so the rows must be taken as they were before the move. In {24, 1,
  // 5} only rows 24 and 25 exist, and just X and Y arrive.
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
      // Marking the first and the last column shows whether a move takes the row in its full
      // width.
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

// Video memory as plain bytes in the BIOS layout, rows moved byte by byte: what
// the row map must be indistinguishable from.
class FlatVideo {
 public:
  // Starts each cell as a space with attribute 7, which must match a fresh VideoMemory: cells that
  // no step touches are compared as well.
  FlatVideo() : bytes_(VideoMemory::kPageBytes * VideoMemory::kPages) {
    for (std::size_t offset = 0; offset < bytes_.size(); offset += 2) {
      bytes_[offset] = ' ';
      bytes_[offset + 1] = 7;
    }
  }
  void Set(int page, int row, int column, Cell cell) {
    // Without this check a column of 81 would land in the first cell of the next row.
    if (!Inside(page, row, column)) return;
    bytes_[Offset(page, row, column)] = cell.character;
    bytes_[Offset(page, row, column) + 1] = cell.attribute;
  }
  void SetRun(int page, int row, int column, std::string_view characters, std::uint8_t attribute) {
    // Each character is checked by itself, so a run that begins at column -1 shows from its third
    // character on, and one that passes the last column is cut off there.
    for (char character : characters) Set(page, row, column++, Cell{static_cast<std::uint8_t>(character), attribute});
  }
  void Fill(int page, int row, int first_column, int last_column, Cell cell) {
    for (int column = first_column; column <= last_column; ++column) Set(page, row, column, cell);
  }
  void MoveRows(int page, int from_row, int to_row, int rows) {
    // Reading from a copy gives overlapping moves the old rows. A row is copied only if both its
    // source and its target are on the page.
    std::vector<std::uint8_t> before = bytes_;
    for (int index = 0; index < rows; ++index)
      for (int column = 1; column <= VideoMemory::kColumns; ++column)
        if (Inside(page, from_row + index, column) && Inside(page, to_row + index, column))
          for (int byte = 0; byte < 2; ++byte)
            bytes_[Offset(page, to_row + index, column) + byte] = before[Offset(page, from_row + index, column) + byte];
  }
  void ScrollUp(int page, int top_row, int bottom_row, Cell blank) {
    // A range that is reversed or partly off the page does nothing at all, unlike MoveRows, which
    // still moves the rows that fit. With top equal to bottom no row moves and the one row is
    // blanked.
    if (!Inside(page, top_row, 1) || !Inside(page, bottom_row, 1) || top_row > bottom_row) return;
    MoveRows(page, top_row + 1, top_row, bottom_row - top_row);
    Fill(page, bottom_row, 1, VideoMemory::kColumns, blank);
  }
  void PokeByte(int offset, std::uint8_t value) {
    if (offset >= 0 && offset < static_cast<int>(bytes_.size())) bytes_[offset] = value;
  }
  // Reads without a range check, so the offset must lie inside the memory.
  std::uint8_t PeekByte(int offset) const { return bytes_[offset]; }

 private:
  static bool Inside(int page, int row, int column) {
    return page >= 0 && page < VideoMemory::kPages && row >= 1 && row <= VideoMemory::kRows && column >= 1 &&
           column <= VideoMemory::kColumns;
  }
  // Holds only for coordinates that pass Inside; others would give the offset of some other cell
  // or fall outside the memory.
  static int Offset(int page, int row, int column) {
    return page * VideoMemory::kPageBytes + ((row - 1) * VideoMemory::kColumns + column - 1) * 2;
  }
  std::vector<std::uint8_t> bytes_;
};

// Every byte, and every page's cells through At and through a snapshot.
void ExpectSameMemory(const VideoMemory& video, const FlatVideo& flat, int step) {
  for (int offset = 0; offset < VideoMemory::kPageBytes * VideoMemory::kPages; ++offset)
    ASSERT_EQ(video.PeekByte(offset), flat.PeekByte(offset)) << "byte " << offset << " after step " << step;
  for (int page = 0; page < VideoMemory::kPages; ++page) {
    Frame frame = video.Snapshot(page);
    for (int row = 1; row <= VideoMemory::kRows; ++row)
      for (int column = 1; column <= VideoMemory::kColumns; ++column) {
        const int offset = page * VideoMemory::kPageBytes + ((row - 1) * VideoMemory::kColumns + column - 1) * 2;
        const Cell expected{flat.PeekByte(offset), flat.PeekByte(offset + 1)};
        ASSERT_EQ(video.At(page, row, column), expected) << page << " " << row << " " << column << " step " << step;
        ASSERT_EQ(frame.At(row, column), expected) << "snapshot of page " << page << " after step " << step;
      }
  }
}

// Random writes, fills, copies, scrolls (most of them the console's window of
// rows 1-24, many more than 25 so that the map wraps round) and raw bytes, with
// coordinates that stray off the page.
TEST(VideoMemory, RowMapIsIndistinguishableFromMovingTheBytes) {
  // The fixed seed repeats the same sequence, so a failing step can be run again.
  std::mt19937 random(27);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  VideoMemory video;
  FlatVideo flat;
  for (int step = 1; step <= 3000; ++step) {
    // Eight draws in ten stay on pages 0 to 2, so that changes pile up on one another; the rest
    // also try pages that may not exist.
    const int page = pick(0, 9) < 8 ? pick(0, 2) : pick(-1, 8);
    const int row = pick(-1, 26);
    const int column = pick(-3, 83);
    const Cell cell{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255))};
    switch (pick(0, 6)) {
      case 0:
        video.Set(page, row, column, cell);
        flat.Set(page, row, column, cell);
        break;
      case 1: {
        std::string run(static_cast<std::size_t>(pick(0, 100)), static_cast<char>(cell.character));
        // Varies the characters, so a run that is shifted or cut in the wrong place shows up.
        for (char& character : run) character = static_cast<char>(character + pick(0, 3));
        video.SetRun(page, row, column, run, cell.attribute);
        flat.SetRun(page, row, column, run, cell.attribute);
        break;
      }
      case 2: {
        // The last column may come up to two before the first, which must fill nothing.
        const int last = column + pick(-2, 90);
        video.Fill(page, row, column, last, cell);
        flat.Fill(page, row, column, last, cell);
        break;
      }
      case 3: {
        const int from = pick(-2, 27), to = pick(-2, 27), rows = pick(0, 26);
        video.MoveRows(page, from, to, rows);
        flat.MoveRows(page, from, to, rows);
        break;
      }
      case 4:
      case 5: {
        // Three scrolls in four use rows 1 to 24, leaving row 25 in place while the others go
        // round.
        const bool window = pick(0, 3) > 0;
        const int top = window ? 1 : row, bottom = window ? 24 : pick(-1, 26);
        video.ScrollUp(page, top, bottom, cell);
        flat.ScrollUp(page, top, bottom, cell);
        break;
      }
      case 6: {
        const int offset = pick(-10, VideoMemory::kPageBytes * 3 + 10);
        video.PokeByte(offset, cell.character);
        flat.PokeByte(offset, cell.character);
        break;
      }
    }
    // The comparison walks all the memory, so it is made every 100 steps. The step it names is
    // where a difference was seen; the cause may lie up to 99 steps earlier.
    if (step % 100 == 0) ExpectSameMemory(video, flat, step);
    // A failed ASSERT leaves only the helper it stands in, so the loop has to be ended here.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(VideoMemory, ScrollUpMovesOnlyItsRows) {
  struct Case {
    int top, bottom;
    std::string expected;  // the first character of rows 1 to 25 afterwards ('.' blank)
  };
  const std::string rows = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // In {5, 7} the rows E, F, G become F, G and a blank, and the rows around them stay. {25, 25}
  // has nothing to move and only blanks its row.
  const Case cases[] = {
      {1, 24, "BCDEFGHIJKLMNOPQRSTUVWX.Y"},  // the console's window: the status line stays
      {1, 25, "BCDEFGHIJKLMNOPQRSTUVWXY."},
      {5, 7, "ABCDFG.HIJKLMNOPQRSTUVWXY"},
      {25, 25, "ABCDEFGHIJKLMNOPQRSTUVWX."},
      {7, 5, "ABCDEFGHIJKLMNOPQRSTUVWXY"},  // an empty range, and ranges off the page, do nothing
      {0, 24, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
      {1, 26, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
  };
  for (const Case& c : cases) {
    VideoMemory video;
    for (int row = 1; row <= 25; ++row) video.SetRun(3, row, 1, std::string(80, rows[row - 1]), 0x1F);
    video.ScrollUp(3, c.top, c.bottom, Cell{'.', 0x40});
    std::string firsts;
    for (int row = 1; row <= 25; ++row) {
      const std::string shown = video.Snapshot(3).Row(row);
      // The first character may stand for its row in firsts only if all 80 agree, which this
      // checks.
      EXPECT_EQ(shown, std::string(80, shown[0])) << "row " << row << " whole";
      firsts += shown[0];
    }
    EXPECT_EQ(firsts, c.expected) << c.top << "-" << c.bottom;
  }
}

}  // namespace
}  // namespace vinta::machine
