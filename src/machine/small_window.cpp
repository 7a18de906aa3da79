/*
 * Builds a shorter picture of a frame: a hint row, then the frame's bottom rows, with the cursor
 * shifted along with them.
 */
#include "machine/small_window.h"

#include <cstring>

namespace vinta::machine {
namespace {

// Bright white on red: it must not pass for a line of the session.
constexpr std::uint8_t kHintAttribute = 0x4F;

}  // namespace

Frame FitToWindow(const Frame& frame, int rows) {
  if (rows < 2 || rows >= Frame::kRows) return frame;
  Frame fitted;
  // The hint costs one row, so 24 rows hide two: window row 2 shows frame row 3, row 24 shows row
  // 25.
  int hidden = Frame::kRows - (rows - 1);
  std::size_t hint_length = std::strlen(kEnlargeHint);
  for (int column = 1; column <= Frame::kColumns; ++column) {
    auto index = static_cast<std::size_t>(column - 1);
    char character = index < hint_length ? kEnlargeHint[index] : ' ';
    fitted.At(1, column) = Cell{static_cast<std::uint8_t>(character), kHintAttribute};
  }
  for (int row = 2; row <= rows; ++row)
    for (int column = 1; column <= Frame::kColumns; ++column)
      fitted.At(row, column) = frame.At(row - 1 + hidden, column);
  fitted.cursor_column = frame.cursor_column;
  fitted.cursor_row = frame.cursor_row - hidden + 1;
  // Must come before the clamp below, after which a cursor from a hidden row would pass this test.
  fitted.cursor_visible = frame.cursor_visible && fitted.cursor_row >= 2;
  if (fitted.cursor_row < 2) fitted.cursor_row = 2;
  return fitted;
}

}  // namespace vinta::machine
