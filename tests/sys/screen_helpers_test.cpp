#include "sys/screen_helpers.h"

#include <gtest/gtest.h>


namespace vinta::sys {
namespace {

using machine::Cell;
using machine::VideoMemory;

TEST(ColorAttr, PacksForegroundBlinkAndBackground) {
  struct Case {
    int foreground, background, attribute;
  } cases[] = {
      {14, 1, 0x1E},   // yellow on blue
      {30, 1, 0x9E},   // 16-31 blink
      {7, 9, 0x97},    // background bit 3 lands in the blink bit
      {0, 0, 0x00},
      {31, 15, 0xFF},
      {55, 17, 0x97},  // only the low bits count
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorAttr(c.foreground, c.background), c.attribute) << c.foreground << " on " << c.background;
}

TEST(IsColorDisplay, ColourUnlessMonochrome) {
  VideoMemory video;
  EXPECT_TRUE(IsColorDisplay(video));
  video.set_colour(false);
  EXPECT_FALSE(IsColorDisplay(video));
}

// A screen whose every cell holds '.' in attribute 0x07, so writes stand out.
VideoMemory DottedScreen(bool colour) {
  VideoMemory video;
  video.set_colour(colour);
  for (int page = 0; page < VideoMemory::kPages; ++page)
    for (int row = 1; row <= VideoMemory::kRows; ++row)
      for (int column = 1; column <= VideoMemory::kColumns; ++column) video.Set(page, row, column, Cell{'.', 7});
  return video;
}

TEST(PutTextAt, KeepsAttributesAndWrapsOntoTheNextRow) {
  VideoMemory video = DottedScreen(true);
  // Gives one cell in the path of the text its own attribute, to show that each cell keeps the one
  // it had.
  video.Set(0, 3, 80, Cell{'.', 0x1E});
  // Starting at column 79 of row 3, X and Y fill columns 79 and 80, and Z goes on at column 1 of
  // row 4.
  PutTextAt(video, "XYZ", 3, 79, 0, -1);
  EXPECT_EQ(video.At(0, 3, 79), (Cell{'X', 7}));
  EXPECT_EQ(video.At(0, 3, 80), (Cell{'Y', 0x1E}));
  EXPECT_EQ(video.At(0, 4, 1), (Cell{'Z', 7}));
  EXPECT_EQ(video.At(0, 4, 2), (Cell{'.', 7}));
  VideoMemory untouched = DottedScreen(true);
  PutTextAt(untouched, "", 3, 79, 0, -1);
  EXPECT_EQ(untouched.Snapshot(0), DottedScreen(true).Snapshot(0));
}

TEST(PutTextAt, PageCountsOnColourOnly) {
  for (bool colour : {true, false}) {
    VideoMemory video = DottedScreen(colour);
    PutTextAt(video, "AB", 2, 5, 1, 0);
    // Page 1 is asked for both times, and on monochrome the text lands on page 0.
    int written_page = colour ? 1 : 0, other_page = colour ? 0 : 1;
    // The substring counts from 0, so it covers columns 4 to 7: the text in 5 and 6 with an
    // untouched dot on either side.
    EXPECT_EQ(video.Snapshot(written_page).Row(2).substr(3, 4), ".AB.") << "colour " << colour;
    EXPECT_EQ(video.Snapshot(other_page).Row(2).substr(3, 4), "....") << "colour " << colour;
  }
}

TEST(PutAttrTextAt, WritesCharactersWithTheAttribute) {
  VideoMemory video = DottedScreen(true);
  PutAttrTextAt(video, "Hi", 25, 79, 0x4F, 2, -1);
  EXPECT_EQ(video.At(2, 25, 79), (Cell{'H', 0x4F}));
  EXPECT_EQ(video.At(2, 25, 80), (Cell{'i', 0x4F}));
  EXPECT_EQ(video.At(2, 25, 78), (Cell{'.', 7}));
  EXPECT_EQ(video.At(0, 25, 79), (Cell{'.', 7}));
}

TEST(FillAttrRect, RecoloursTheRectangleOnly) {
  for (bool colour : {true, false}) {
    VideoMemory video = DottedScreen(colour);
    // Corners are row 2, column 3 and row 4, column 6, both inclusive. The loops below go one cell
    // past each edge, so a rectangle that is one too large fails, and the dots show that
    // characters stay.
    FillAttrRect(video, 2, 3, 4, 6, 0x70, 1, -1);
    int page = colour ? 1 : 0;
    for (int row = 1; row <= 5; ++row)
      for (int column = 1; column <= 7; ++column) {
        bool inside = row >= 2 && row <= 4 && column >= 3 && column <= 6;
        EXPECT_EQ(video.At(page, row, column), (Cell{'.', static_cast<std::uint8_t>(inside ? 0x70 : 7)}))
            << "colour " << colour << " row " << row << " column " << column;
      }
  }
}

}  // namespace
}  // namespace vinta::sys
