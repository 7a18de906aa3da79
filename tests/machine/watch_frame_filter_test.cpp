/*
 * Feeds terminal output to a FrameFilter and checks what comes back: sequences of the kind
 * ScreenDiff draws with stay, other controls go. Hand-written frames are tried whole and cut in
 * two, a control string is held open over several calls, and generated diffs must return byte for
 * byte. A filter keeps the state of an unfinished sequence between calls to Pass, so frames must
 * be passed in the order of their stream.
 */
#include "machine/watch_frame_filter.h"

#include <gtest/gtest.h>

#include <random>

#include "machine/screen_diff.h"

namespace vinta::machine::watch {
namespace {

// Each case also goes through in two frames split at every byte: what a frame
// broke off in is judged whole with the next one.
TEST(WatchFrameFilter, PassesWhatTheScreenDiffDrawsAndDropsEveryOtherControl) {
  // A pen with a 40-digit parameter: the digits and the final m must go together and leave x.
  // Giving up halfway would spill the remaining digits as text.
  const std::string long_sequence = "\x1b[" + std::string(40, '1') + "mx";
  const struct {
    const char* what;
    std::string frame;
    std::string shown;
  } cases[] = {
      {"text", "Command? ~", "Command? ~"},
      {"UTF-8 glyphs", "╔═╗ é ☺ ⌂ \xc2\xa0", "╔═╗ é ☺ ⌂ \xc2\xa0"},
      {"cursor places", "\x1b[H\x1b[5H\x1b[;7H\x1b[25;80H", "\x1b[H\x1b[5H\x1b[;7H\x1b[25;80H"},
      {"pens, clear, cursor shown and hidden", "\x1b[0m\x1b[22;97;44;5m\x1b[25m\x1b[2J\x1b[?25l\x1b[?25h",
       "\x1b[0m\x1b[22;97;44;5m\x1b[25m\x1b[2J\x1b[?25l\x1b[?25h"},
      {"OSC 52 ended by BEL", "a\x1b]52;c;b3duZWQ=\x07z", "az"},
      {"title ended by ST", "a\x1b]2;owned\x1b\\z", "az"},
      {"DECRQSS", "a\x1bP$qm\x1b\\z", "az"},
      {"APC, PM, SOS", "a\x1b_x\x1b\\\x1b^y\x1b\\\x1bXw\x1b\\z", "az"},
      {"string cut off by another sequence", "a\x1b]2;x\x1b[2Jz", "a\x1b[2Jz"},
      {"reports the terminal answers as typed", "a\x1b[21t\x1b[6n\x1b[c\x1b[>c\x1b[?1049hz", "az"},
      {"other pens and places", "\x1b[1m\x1b[38;5;196m\x1b[m\x1b[;31m\x1b[1;2;3H\x1b[1000H\x1b[3Jz", "z"},
      {"escapes of two bytes and more", "a\x1b" "c\x1b" "7\x1b(0\x1b#8\x1b=z", "az"},
      {"C0 controls and DEL", "a\x07\r\n\x08\t\x0e\x7fz", "az"},
      {"C1 bytes alone", "a\x9b" "2J\x9d" "2;x\x90z", "a2J2;xz"},
      {"C1 controls in UTF-8", "a\xc2\x9b" "2J\xc2\x9dz", "a2Jz"},
      {"broken UTF-8", "\xe2\x95" "A\xc0\xaf\xed\xa0\x80\xf5\x80\x80\x80\xff" "B", "AB"},
      {"sequence broken off by ESC", "\x1b[2\x1b[0m", "\x1b[0m"},
      {"sequence broken off by a control", "\x1b[2\nJ", "J"},
      {"overlong sequence", long_sequence, "x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameFilter().Pass(c.frame), c.shown) << c.what;
    for (std::size_t split = 1; split < c.frame.size(); ++split) {
      // A new filter for each split, since bytes held back from one run would otherwise lead the
      // next.
      FrameFilter filter;
      std::string shown = filter.Pass(c.frame.substr(0, split));
      shown += filter.Pass(c.frame.substr(split));
      EXPECT_EQ(shown, c.shown) << c.what << " split at " << split;
    }
  }
}

TEST(WatchFrameFilter, AStringWithoutItsEndDropsFramesUntilItEnds) {
  FrameFilter filter;
  EXPECT_EQ(filter.Pass("a\x1b]52;c;"), "a");
  // This payload has no escape of its own, so the state kept from the call before is all that
  // tells it from text.
  EXPECT_EQ(filter.Pass(std::string(100000, 'Q')), "");
  EXPECT_EQ(filter.Pass("\x07ok"), "ok");
}

// The screen diff's every form: full paints and changes of frames with every
// character in every colour, the cursor anywhere, shown or hidden.
TEST(WatchFrameFilter, EveryScreenDiffPassesWhole) {
  std::mt19937 random(7);
  auto random_frame = [&random] {
    Frame frame;
    for (Cell& cell : frame.cells)
      cell = Cell{static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 256)};
    frame.cursor_row = static_cast<int>(random() % Frame::kRows) + 1;
    frame.cursor_column = static_cast<int>(random() % Frame::kColumns) + 1;
    frame.cursor_visible = random() % 2 == 0;
    return frame;
  };
  // One filter serves all twenty rounds: a diff that left it inside a sequence would spoil the
  // next comparison.
  FrameFilter filter;
  std::optional<Frame> shown;
  for (int round = 0; round < 20; ++round) {
    Frame next = random_frame();
    // Some frames change only a few cells, so that short moves and rewrites come too.
    if (shown && round % 2 == 1) {
      next = *shown;
      for (int change = 0; change < 30; ++change) next.cells[random() % next.cells.size()] = random_frame().cells[0];
      next.cursor_row = 1;
      next.cursor_column = static_cast<int>(random() % Frame::kColumns) + 1;
    }
    // Rounds 0, 5, 10 and 15 get no earlier frame and are painted in full; the others are diffed
    // against the frame of the round before.
    const std::string diff = ScreenDiff(round % 5 == 0 ? std::nullopt : shown, next);
    EXPECT_EQ(filter.Pass(diff), diff) << round;
    shown = next;
  }
}

}  // namespace
}  // namespace vinta::machine::watch
