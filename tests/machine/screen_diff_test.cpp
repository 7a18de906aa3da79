/*
 * Checks the CP437 tables and the escape sequences that ScreenDiff writes to turn one frame into
 * another. Small changes are compared with the exact output. Where libvterm is built in, the
 * output is fed to an emulated terminal instead, and ExpectTerminalShows compares its cells and
 * cursor with the frame. That lets the writer choose other sequences as long as the picture is
 * right.
 */
#include "machine/screen_diff.h"

#include <gtest/gtest.h>

#include <random>

#include "machine/cp437.h"
#include "support/vterm_screen.h"

namespace vinta::machine {
namespace {

TEST(Cp437, GlyphsOfTheScreen) {
  const struct {
    std::uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {0, U' '},      {1, U'☺'},      {3, U'♥'},      {27, U'←'},     {65, U'A'},     {127, U'⌂'},
      {128, U'Ç'},    {130, U'é'},    {158, U'₧'},    {176, U'░'},    {179, U'│'},    {196, U'─'},
      {201, U'╔'},    {205, U'═'},    {219, U'█'},    {224, U'α'},    {227, U'π'},    {254, U'■'},
      {255, U' '},
  };
  // The cast makes a failure print the number; a std::uint8_t would be streamed as a character.
  for (const auto& test : cases) EXPECT_EQ(Cp437ToUnicode(test.byte), test.glyph) << int(test.byte);
}

TEST(Cp437, EveryHighGlyphMapsBackToItsByte) {
  // The reverse table covers the bytes from 128 up. A and ☺ have CP437 bytes below that, so they
  // give nullopt just like the euro sign, which has none.
  for (int byte = 128; byte < 255; ++byte) EXPECT_EQ(UnicodeToCp437High(Cp437ToUnicode(byte)), byte);
  EXPECT_EQ(UnicodeToCp437High(U'\u00A0'), 255);
  EXPECT_EQ(UnicodeToCp437High(U'A'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437High(U'☺'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437High(U'€'), std::nullopt);
}

TEST(ScreenDiff, NothingChangedSendsNothing) {
  Frame frame;
  frame.At(3, 3) = Cell{'x', 0x1E};
  EXPECT_EQ(ScreenDiff(frame, frame), "");
}

TEST(ScreenDiff, OneChangedCellIsOneMoveAndOneCharacter) {
  Frame before;
  Frame after = before;
  after.At(10, 20) = Cell{'Q', 7};
  // Writing Q in column 20 leaves the terminal's cursor in column 21, so with this position no
  // second move is needed.
  after.cursor_row = 10;
  after.cursor_column = 21;
  EXPECT_EQ(ScreenDiff(before, after), "\x1b[10;20H\x1b[37;40mQ\x1b[0m");
}

TEST(ScreenDiff, BrightToNormalForegroundEndsBold) {
  Frame before;
  Frame after = before;
  // Attribute 0x0E is colour 14 on black, sent as 93;40. For 0x06 the background stays the same
  // and is not sent again; 22 ends bold before 33 sets the normal colour. The change starts where
  // the cursor already is, so no move comes first.
  after.At(1, 1) = Cell{'Y', 0x0E};
  after.At(1, 2) = Cell{'b', 0x06};
  after.cursor_column = 3;
  EXPECT_EQ(ScreenDiff(before, after), "\x1b[93;40mY\x1b[22;33mb\x1b[0m");
}

#ifdef VINTA_HAVE_VTERM

using testing::VtermScreen;

// PC colour numbers as the ANSI palette numbers a terminal uses (PC 1 is blue,
// ANSI 1 is red); bright colours are 8 above in both.
int AnsiPalette(int pc_colour) {
  // PC colours have blue in bit 0 and red in bit 2, ANSI colours the reverse, so the table swaps
  // these bits. Yellow, 14, becomes 3 + 8 = 11.
  constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPcToAnsi[pc_colour & 7] + (pc_colour & 8);
}

// Compares every cell and the cursor, reporting the first few differences.
void ExpectTerminalShows(const VtermScreen& terminal, const Frame& frame) {
  int reported = 0;
  for (int row = 1; row <= Frame::kRows; ++row) {
    for (int column = 1; column <= Frame::kColumns && reported < 5; ++column) {
      const Cell& cell = frame.At(row, column);
      // The attribute holds the foreground in bits 0 to 3, the background in bits 4 to 6 and blink
      // in bit 7. Bold must be off, so brightness has to come from the colour number itself.
      bool same = terminal.Character(row, column) == Cp437ToUnicode(cell.character) &&
                  terminal.Foreground(row, column) == AnsiPalette(cell.attribute & 15) &&
                  terminal.Background(row, column) == AnsiPalette((cell.attribute >> 4) & 7) &&
                  terminal.Blink(row, column) == ((cell.attribute & 0x80) != 0) && !terminal.Bold(row, column);
      if (!same) {
        ++reported;
        ADD_FAILURE() << "cell " << row << "," << column << ": expected byte " << int(cell.character)
                      << " attribute " << int(cell.attribute) << ", terminal has U+" << std::hex
                      << unsigned(terminal.Character(row, column)) << std::dec << " fg "
                      << terminal.Foreground(row, column) << " bg " << terminal.Background(row, column)
                      << " blink " << terminal.Blink(row, column);
      }
    }
  }
  EXPECT_EQ(terminal.cursor_row(), frame.cursor_row);
  EXPECT_EQ(terminal.cursor_column(), frame.cursor_column);
  EXPECT_EQ(terminal.cursor_visible(), frame.cursor_visible);
}

// Every character in every foreground, every background, with and without blink.
Frame EveryCharacterAndColour() {
  Frame frame;
  // 7 and 256 share no factor, so index * 7 passes through all 256 attributes in 256 cells. Cell
  // 65 gets 455 - 256 = 199.
  for (int index = 0; index < Frame::kRows * Frame::kColumns; ++index)
    frame.cells[index] = Cell{static_cast<std::uint8_t>(index % 256), static_cast<std::uint8_t>(index * 7 % 256)};
  frame.cursor_row = 25;
  frame.cursor_column = 80;
  frame.cursor_visible = false;
  return frame;
}

TEST(ScreenDiff, FullPaintOnATerminal) {
  Frame frame = EveryCharacterAndColour();
  VtermScreen terminal(25, 80);
  // No earlier frame means that nothing is known of the terminal, so everything is painted. That
  // includes the bottom right cell, where a scroll would shift all rows and fail the comparison.
  terminal.Feed(ScreenDiff(std::nullopt, frame));
  ExpectTerminalShows(terminal, frame);
}

TEST(ScreenDiff, PcBlueIsTheTerminalsBlue) {
  Frame frame;
  frame.At(1, 1) = Cell{'B', 0x41};  // blue on red
  frame.At(1, 2) = Cell{'Y', 0x0E};  // yellow: bright brown
  VtermScreen terminal(25, 80);
  terminal.Feed(ScreenDiff(std::nullopt, frame));
  EXPECT_EQ(terminal.Foreground(1, 1), 4);
  EXPECT_EQ(terminal.Background(1, 1), 1);
  EXPECT_EQ(terminal.Foreground(1, 2), 11);
}

TEST(ScreenDiff, FullPaintClearsALargerTerminalAroundTheScreen) {
  VtermScreen terminal(30, 100);
  // The red background is still in force when the paint begins. A clear that did not reset it
  // first would leave red around the screen, where -1, the default colour, is expected.
  terminal.Feed("\x1b[41m");
  for (int row = 0; row < 30; ++row) terminal.Feed(std::string(100, '#'));
  Frame frame = EveryCharacterAndColour();
  terminal.Feed(ScreenDiff(std::nullopt, frame));
  ExpectTerminalShows(terminal, frame);
  EXPECT_EQ(terminal.RowText(26), "");
  EXPECT_EQ(terminal.Background(26, 1), -1);
  EXPECT_EQ(terminal.Character(3, 81), U' ');
  EXPECT_EQ(terminal.Character(30, 100), U' ');
}

TEST(ScreenDiff, ChangesAtTheRightEdgeAndAcrossRows) {
  Frame before = EveryCharacterAndColour();
  Frame after = before;
  // This cell and the next one follow each other in the frame but lie on different rows. A
  // terminal holds its cursor at the edge after column 80, so the writer must not count on having
  // moved on.
  after.At(4, 80) = Cell{'E', 0x9F};
  after.At(5, 1) = Cell{'S', 0x9F};
  after.At(5, 3) = Cell{'g', 0x9F};  // a one-cell gap of another colour
  after.At(25, 80) = Cell{'Z', 0x07};
  after.At(12, 40) = Cell{201, 0x1E};
  after.At(12, 43) = Cell{187, 0x1E};
  after.cursor_row = 12;
  after.cursor_column = 41;
  after.cursor_visible = true;
  VtermScreen terminal(25, 80);
  terminal.Feed(ScreenDiff(std::nullopt, before));
  std::string diff = ScreenDiff(before, after);
  terminal.Feed(diff);
  ExpectTerminalShows(terminal, after);
  // A full paint of 2000 cells could not be this short, so the bound proves that just the changes
  // were sent.
  EXPECT_LT(diff.size(), 120u);
}

TEST(ScreenDiff, RandomChangesKeepTheTerminalInStep) {
  // The fixed seed gives the same rounds in each run, so a failure can be repeated.
  std::mt19937 random(20260615);
  VtermScreen terminal(25, 80);
  Frame shown = EveryCharacterAndColour();
  terminal.Feed(ScreenDiff(std::nullopt, shown));
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    Frame next = shown;
    int changes = random() % 200;
    for (int change = 0; change < changes; ++change) {
      // Runs of cells in one colour, so the writer's gap rewriting comes into play.
      int start = random() % (Frame::kRows * Frame::kColumns);
      int length = 1 + random() % 6;
      std::uint8_t attribute = static_cast<std::uint8_t>(random() % 3 == 0 ? random() : 7);
      // Steps of 1 to 3 leave gaps of up to two untouched cells inside a run.
      for (int index = start; index < start + length && index < Frame::kRows * Frame::kColumns; index += 1 + random() % 3)
        next.cells[index] = Cell{static_cast<std::uint8_t>(random()), attribute};
    }
    next.cursor_row = 1 + random() % Frame::kRows;
    next.cursor_column = 1 + random() % Frame::kColumns;
    next.cursor_visible = random() % 2;
    terminal.Feed(ScreenDiff(shown, next));
    ExpectTerminalShows(terminal, next);
    // Each round builds on the terminal as the last one left it, so after a failure the later
    // rounds would only repeat it.
    if (::testing::Test::HasFailure()) return;
    shown = next;
  }
}

#endif

}  // namespace
}  // namespace vinta::machine
