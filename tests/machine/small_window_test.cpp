#include "machine/small_window.h"

#include <gtest/gtest.h>

#include <string>

namespace vinta::machine {
namespace {

// A frame whose every row starts with its number, the cursor on row `cursor_row`.
Frame NumberedFrame(int cursor_row) {
  Frame frame;
  for (int row = 1; row <= Frame::kRows; ++row) {
    std::string number = std::to_string(row);
    for (std::size_t i = 0; i < number.size(); ++i)
      frame.At(row, static_cast<int>(i) + 1).character = static_cast<std::uint8_t>(number[i]);
  }
  frame.cursor_row = cursor_row;
  frame.cursor_column = 7;
  return frame;
}

std::string RowStart(const Frame& frame, int row, int length) {
  std::string text;
  for (int column = 1; column <= length; ++column) text += static_cast<char>(frame.At(row, column).character);
  return text;
}

TEST(FitToWindow, TheStatusRowEndsTheWindowUnderTheHint) {
  struct Case {
    int rows;
    int first_row_shown;  // the frame's row under the hint
  };
  for (Case c : {Case{24, 3}, Case{20, 7}, Case{2, 25}}) {
    SCOPED_TRACE(c.rows);
    Frame fitted = FitToWindow(NumberedFrame(24), c.rows);
    EXPECT_EQ(RowStart(fitted, 1, 7), "Enlarge");
    EXPECT_EQ(fitted.At(1, 1).attribute, 0x4F);
    EXPECT_EQ(RowStart(fitted, 2, 2), std::to_string(c.first_row_shown).substr(0, 2) +
                                          (c.first_row_shown < 10 ? " " : ""));
    EXPECT_EQ(RowStart(fitted, c.rows, 2), "25");
    // The cursor on row 24 stays on its line, unless that line is hidden.
    EXPECT_EQ(fitted.cursor_visible, c.rows > 2);
    if (c.rows > 2) {
      EXPECT_EQ(fitted.cursor_row, c.rows - 1);
    }
    EXPECT_EQ(fitted.cursor_column, 7);
  }
}

TEST(FitToWindow, ACursorInTheHiddenRowsIsHiddenAndBigWindowsSeeTheFrame) {
  EXPECT_FALSE(FitToWindow(NumberedFrame(1), 24).cursor_visible);
  EXPECT_TRUE(FitToWindow(NumberedFrame(3), 24).cursor_visible);
  for (int rows : {25, 60, 1, 0}) EXPECT_EQ(FitToWindow(NumberedFrame(1), rows), NumberedFrame(1)) << rows;
}

}  // namespace
}  // namespace vinta::machine
