#include "machine/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vinta::machine {
namespace {

// The screen's text without the empty rows at its end.
std::string Shown(const VideoMemory& video) {
  // Only the empty rows at the end go. Empty rows above the text stay as line feeds, so "\n  X"
  // means an X in row 2, column 3.
  std::string text = video.Snapshot().Text();
  while (text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Row and column are where the cursor stands after the input, not where the last character is.
struct ScreenCase {
  const char* name;
  std::string input;
  std::string shown;
  int row;
  int column;
};

// Each case runs whole and again one byte per write, so a sequence split across
// writes must give the same screen.
void ExpectScreens(const std::vector<ScreenCase>& cases, bool ansi) {
  for (const ScreenCase& test : cases) {
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (bytewise ? " (byte by byte)" : ""));
      VideoMemory video;
      Console console(video);
      auto write = [&](std::string_view text) { ansi ? console.WriteAnsi(text) : console.Write(text); };
      if (bytewise) {
        // Parser state has to survive between calls here, as ESC, the parameters and the final
        // letter arrive in separate writes.
        for (char byte : test.input) write(std::string_view(&byte, 1));
      } else {
        write(test.input);
      }
      EXPECT_EQ(Shown(video), test.shown);
      EXPECT_EQ(console.row(), test.row);
      EXPECT_EQ(console.column(), test.column);
    }
  }
}

// BS only moves here, so a local erase is sent as left, blank, left: "AB" leaves the cursor at 3,
// 29 takes it to 2, the blank covers B and the second 29 returns to 2. TAB from column 78 would
// reach 81 and is held at 80.
TEST(Console, PlainControlCharacters) {
  ExpectScreens(
      {
          {"CR returns to column 1", "AB\rC", "CB", 1, 2},
          {"LF moves down only", "AB\nC", "AB\n  C", 2, 4},
          {"BS moves left without erasing", "ABC\b\bX", "AXC", 1, 3},
          {"BS stops at column 1", "\b\bX", "X", 1, 2},
          {"local erase: 29, blank, 29", "AB\x1d \x1d", "A", 1, 2},
          {"TAB to the next multiple of 8", "A\tB", "A       B", 1, 10},
          {"TAB from a tab stop", "12345678\tX", "12345678        X", 1, 18},
          {"TAB near the edge stops at column 80", std::string(77, '.') + "\t", std::string(77, '.'), 1, 80},
          {"BEL is not shown", "A\aB", "AB", 1, 3},
          {"FF clears the window", "X\n\nY\fZ", "Z", 1, 2},
          {"255 is a blank, 1 a glyph", "\xff\x01", " \x01", 1, 3},
          {"ESC is a glyph in plain output", "\x1b[1m", "\x1b[1m", 1, 5},
      },
      false);
}

TEST(Console, WrapsAtColumn80AndTabsDoNotPassTheEdge) {
  std::string row(80, 'a');
  ExpectScreens(
      {
          {"80 characters leave the cursor on the next row", row, row, 2, 1},
          {"the 81st character starts row 2", row + "b", row + "\nb", 2, 2},
          {"a character after a TAB at column 80 wraps", std::string(79, '.') + "\tZ", std::string(79, '.') + "Z", 2,
           1},
      },
      false);
}

TEST(Console, ScrollsRowsOneTo24AndLeavesTheStatusLine) {
  VideoMemory video;
  Console console(video);
  console.PutAt(25, 1, "STATUS", 0x70);
  for (int line = 1; line <= 24; ++line) console.Write("line " + std::to_string(line) + "\r\n");
  console.SetColour(15, 1);
  console.Write("last");
  Frame frame = video.Snapshot();
  EXPECT_EQ(frame.Row(1).substr(0, 7), "line 2 ");
  EXPECT_EQ(frame.Row(23).substr(0, 8), "line 24 ");
  EXPECT_EQ(frame.Row(24).substr(0, 5), "last ");
  EXPECT_EQ(frame.Row(25).substr(0, 7), "STATUS ");
  EXPECT_EQ(frame.At(25, 1).attribute, 0x70);
  EXPECT_EQ(console.row(), 24);
  // The row that scrolled in before the colour change is blank in the old colour;
  // a second scroll fills in the new one.
  EXPECT_EQ(frame.At(24, 10).attribute, 7);
  // 0x1F is background 1 in the high four bits and foreground 15 in the low four.
  console.Write("\n");
  EXPECT_EQ(video.Snapshot().At(24, 10).attribute, 0x1F);
}

// The rows that plain text leaves, oldest first, on a screen with no bottom: 80
// characters to a row, CR LF to the next, FF clears them all.
std::vector<std::string> RowsWithoutBottom(std::string_view text) {
  std::vector<std::string> rows{""};
  for (char byte : text) {
    if (byte == '\n') {
      rows.emplace_back();
    } else if (byte == '\f') {
      rows = {""};
    } else if (byte != '\r') {
      rows.back() += byte;
      if (rows.back().size() == 80) rows.emplace_back();
    }
  }
  return rows;
}

std::string NumberedLines(int first, int last) {
  std::string lines;
  for (int line = first; line <= last; ++line) lines += "line " + std::to_string(line) + "\r\n";
  return lines;
}

// However many times the window has scrolled, the screen is the one drawn afresh
// with the last 24 rows of the text on a page that never scrolled: every cell,
// every byte of the page, the cursor, and the status line on row 25.
TEST(Console, ScrolledScreenIsTheFreshlyDrawnOne) {
  const std::string long_run = [] {
    std::string run;
    for (int index = 0; index < 200; ++index) run += static_cast<char>('A' + index % 26);
    return run;
  }();
  struct Case {
    const char* name;
    std::string text;
    bool status_after = false;  // the status line is written again once the text is out
  };
  const Case cases[] = {
      {"a full window, no scroll", NumberedLines(1, 23)},
      {"one scroll", NumberedLines(1, 24) + "last"},
      {"many scrolls, round the map several times", NumberedLines(1, 100)},
      {"a run that wraps at column 80 on the bottom row and scrolls", NumberedLines(1, 30) + long_run},
      {"a row of exactly 80 then CR LF", NumberedLines(1, 40) + std::string(80, '=') + "\r\nafter"},
      {"the status line written after the scrolls", NumberedLines(1, 57), true},
      {"clear after scrolls", NumberedLines(1, 60) + "\ftop"},
      {"scrolls after a clear after scrolls", NumberedLines(1, 33) + "\f" + NumberedLines(34, 90)},
  };
  for (const Case& test : cases) {
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (bytewise ? " (byte by byte)" : ""));
      VideoMemory video;
      Console console(video);
      console.PutAt(25, 1, "STATUS", 0x70);
      if (bytewise) {
        for (char byte : test.text) console.Write(std::string_view(&byte, 1));
      } else {
        console.Write(test.text);
      }
      if (test.status_after) console.PutAt(25, 3, "NEW", 0x4F);

      const std::vector<std::string> rows = RowsWithoutBottom(test.text);
      const std::size_t shown = std::min<std::size_t>(rows.size(), 24);
      VideoMemory fresh;
      Console drawn(fresh);
      drawn.PutAt(25, 1, "STATUS", 0x70);
      if (test.status_after) drawn.PutAt(25, 3, "NEW", 0x4F);
      for (std::size_t row = 0; row < shown; ++row)
        drawn.PutAt(static_cast<int>(row + 1), 1, rows[rows.size() - shown + row], 7);
      drawn.Locate(static_cast<int>(shown), static_cast<int>(rows.back().size()) + 1);

      EXPECT_EQ(video.Snapshot(), fresh.Snapshot());
      for (int offset = 0; offset < VideoMemory::kPageBytes; ++offset)
        ASSERT_EQ(video.PeekByte(offset), fresh.PeekByte(offset)) << "byte " << offset;
    }
  }
}

// Long text is taken in runs of many bytes at once; one byte per write takes the
// same path as a single byte. Either way each byte with a meaning of its own
// (wherever it stands in the run) and the ordinary bytes next to those values
// must give the same screen.
TEST(Console, RunsOfTextShowWhatTheirBytesShowOneByOne) {
  const std::uint8_t bytes[] = {0, 7, 8, 9, 10, 13, 29, 31, 32, 127, 128, 254, 255};
  for (std::uint8_t special : bytes) {
    for (std::size_t at = 0; at < 20; ++at) {
      SCOPED_TRACE("byte " + std::to_string(special) + " at " + std::to_string(at));
      std::string text = std::string(70, 'a') + "bcdefghijklmnopqrstuvwxyz0123456789";
      text[60 + at] = static_cast<char>(special);
      VideoMemory whole_video, bytewise_video;
      Console whole(whole_video), bytewise(bytewise_video);
      whole.Write(text);
      for (char byte : text) bytewise.Write(std::string_view(&byte, 1));
      EXPECT_EQ(whole_video.Snapshot(), bytewise_video.Snapshot());
    }
  }
}

// What a console holds after a stream: the frame, the colour, the bells rung, and
// what the rest of a sequence left open and the saved cursor do (a probe written
// after it).
struct ConsoleState {
  Frame frame;
  std::uint8_t attribute;
  int bells;
  Frame after_probe;
  bool operator==(const ConsoleState&) const = default;
};

ConsoleState StateAfter(const std::string& stream, const std::vector<std::size_t>& cuts) {
  VideoMemory video;
  Console console(video);
  int bells = 0;
  console.SetBell([&bells] { ++bells; });
  console.PutAt(25, 1, "status", 0x70);
  std::size_t at = 0;
  for (std::size_t cut : cuts) {
    console.WriteAnsi(std::string_view(stream).substr(at, cut - at));
    at = cut;
  }
  console.WriteAnsi(std::string_view(stream).substr(at));
  ConsoleState state{video.Snapshot(), console.attribute(), bells, {}};
  console.WriteAnsi("0;1mP\x1b[sQ\x1b[u");
  state.after_probe = video.Snapshot();
  return state;
}

// The screens a board sends: colour changes between short runs, lines that wrap and
// scroll the window many times over, moves, erases, and sequences broken off, cancelled
// or carried past their kept parameters.
std::string BoardScreens(unsigned seed) {
  static const std::string kPieces[] = {
      "\x1b[0;1;33;44m",
      "\x1b[5m",
      "\x1b[7;31m",
      "\x1b[m",
      "\x1b[27;22;25;39;49m",
      "\x1b[2J",
      "\x1b[K",
      "\x1b[1J",
      "\x1b[0J",
      "\x1b[2K",
      "\x1b[10;70H",
      "\x1b[;5f",
      "\x1b[3A",
      "\x1b[99B",
      "\x1b[4C",
      "\x1b[D",
      "\x1b[s",
      "\x1b[u",
      "\x1b[?25l",
      "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;31m",
      "\x1b[12\x18",
      "\x1b[3\x1b[32m",
      "\x1b[1\rm",
      "\x1b[4\xb0",
      "\x1b(B",
      "\x1b[1 q",
      "\r\n",
      "\n",
      "\r",
      "\b",
      "\t",
      "\x07",
      "\x0c",
      "\xff",
      "\x1d",
      std::string(1, '\0'),
      "\xdb\xb1\xb0 ",
      "Hello, board ",
      std::string(79, 'w'),
      std::string(200, 'x'),
      std::string(2000, 'y'),
  };
  std::string stream;
  for (int piece = 0; piece < 400; ++piece) {
    seed = seed * 1103515245U + 12345U;
    stream += kPieces[(seed >> 16) % std::size(kPieces)];
  }
  return stream;
}

TEST(Console, AnsiInRunsOfAnySplitIsTheSameAsByteByByte) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::string stream = BoardScreens(seed);
    std::vector<std::size_t> every_byte;
    for (std::size_t at = 1; at < stream.size(); ++at) every_byte.push_back(at);
    const ConsoleState bytewise = StateAfter(stream, every_byte);
    std::vector<std::size_t> cuts;
    unsigned split = seed;
    for (std::size_t at = 0; at < stream.size();) {
      split = split * 1103515245U + 12345U;
      at += 1 + (split >> 16) % (seed % 3 == 0 ? 4000 : 40);
      if (at < stream.size()) cuts.push_back(at);
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(StateAfter(stream, {}), bytewise);
    EXPECT_EQ(StateAfter(stream, cuts), bytewise);
  }
}

// The window's last clear leaves what came before it undrawn, but not its colour, its
// bells or the cursor it saved, nor a sequence that a write before it began.
TEST(Console, WhatComesBeforeTheLastClearLeavesWhatItLeavesDrawn) {
  struct Case {
    const char* what;
    std::string stream;  // a '|' where the first write ends
  };
  const Case cases[] = {
      {"the colour of the last SGR that sets it all", "a\x1b[0;1;31;44mb\x1b[5mc\a\x1b[2Jd"},
      {"an SGR that sets every part resets", "\x1b[1;5;7;32;43mx\x1b[22;25;27;36;41my\x1b[2Jz"},
      {"no SGR that resets: the colour before the write counts", "\x1b[1m|a\x1b[34mb\x1b[2Jc"},
      {"a saved cursor", "\x1b[5;9Hab\x1b[s\x1b[2J\x1b[uX"},
      {"a save begun in the write before", "ab\x1b[|sX\x1b[0m\x1b[2J\x1b[uY"},
      {"an SGR begun in the write before", "\x1b[0;|1;31mX\x1b[34m\x1b[2JY"},
      {"a clear inside a broken sequence still clears", "\x1b[1;\x1b[2J\x1b[0mQ\x1b[2JR"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::string stream = test.stream;
    std::vector<std::size_t> cuts;
    if (const std::size_t bar = stream.find('|'); bar != std::string::npos) {
      stream.erase(bar, 1);
      cuts.push_back(bar);
    }
    std::vector<std::size_t> every_byte;
    for (std::size_t at = 1; at < stream.size(); ++at) every_byte.push_back(at);
    EXPECT_EQ(StateAfter(stream, cuts), StateAfter(stream, every_byte));
  }
}

TEST(Console, OutputFromTheStatusRowGoesToTheWindow) {
  VideoMemory video;
  Console console(video);
  console.PutAt(25, 1, "STATUS", 0x70);
  console.Locate(25, 1);
  console.Write("text\n");
  Frame frame = video.Snapshot();
  EXPECT_EQ(frame.Row(25).substr(0, 6), "STATUS");
  // The text went into row 24 and its line feed scrolled it up to 23, while the status line
  // stayed.
  EXPECT_EQ(frame.Row(23).substr(0, 4), "text");
  EXPECT_EQ(console.row(), 24);
}

TEST(Console, PutAtKeepsTheCursorAndClipsAtTheEdge) {
  VideoMemory video;
  Console console(video);
  console.Locate(3, 4);
  // Columns 78, 79 and 80 take A, B and C. D and E are dropped and do not wrap round to the top of
  // the screen.
  console.PutAt(25, 78, "ABCDE", 0x70);
  EXPECT_EQ(video.Snapshot().Row(25).substr(77), "ABC");
  EXPECT_EQ(video.At(0, 1, 1).character, ' ');
  EXPECT_EQ(console.row(), 3);
  EXPECT_EQ(console.column(), 4);
}

TEST(Console, AnsiCursorAndEraseSequences) {
  std::string many_parameters = "\x1b[3;4";
  for (int i = 0; i < 300; ++i) many_parameters += ";9";
  ExpectScreens(
      {
          {"CUP", "\x1b[2;3HX", "\n  X", 2, 4},
          {"HVP", "\x1b[2;3fX", "\n  X", 2, 4},
          {"CUP without parameters homes", "ab\x1b[HX", "Xb", 1, 2},
          {"CUP with zeros and empty parameters", "\x1b[0;0HX\x1b[;3HY", "X Y", 1, 4},
          {"CUP with a row only", "\x1b[2HX", "\nX", 2, 2},
          // Filling the last cell of the window scrolls it at once, as on the PC.
          {"CUP clamps to the window", "\x1b[99999999;99999999HX", std::string(22, '\n') + std::string(79, ' ') + "X",
           24, 1},
          {"a negative parameter spoils the sequence", "\x1b[99999999;-1HX", "X", 1, 2},
          {"300 parameters: the first ones count", many_parameters + "HX", "\n\n   X", 3, 5},
          {"CUU stops at row 1", "\x1b[3;5H\x1b[AX\x1b[9AY", "     Y\n    X", 1, 7},
          {"CUD stops at row 24 without scrolling", "T\x1b[99BX", std::string("T").append(23, '\n').append(" X"), 24,
           3},
          {"CUF stops at column 80", "\x1b[200CX", std::string(79, ' ') + "X", 2, 1},
          {"CUB stops at column 1", "abcdef\x1b[2DX\x1b[99DY", "YbcdXf", 1, 2},
          {"CUF 0 moves one", "a\x1b[0CX", "a X", 1, 4},
          {"EL to the end of the line", "abcdef\x1b[4D\x1b[K", "ab", 1, 3},
          {"EL from the start of the line", "abcdef\x1b[4D\x1b[1K", "   def", 1, 3},
          {"EL of the whole line", "abc\r\ndef\x1b[2K", "abc", 2, 4},
          {"ED to the end of the window", "abc\r\ndef\r\nghi\x1b[2;2H\x1b[J", "abc\nd", 2, 2},
          {"ED from the start of the window", "abc\r\ndef\r\nghi\x1b[2;2H\x1b[1J", "\n  f\nghi", 2, 2},
          {"ED 2 clears and homes", "abc\r\ndef\x1b[2JX", "X", 1, 2},
          {"save and restore the cursor", "\x1b[5;5H\x1b[s\x1b[HA\x1b[uB", "A\n\n\n\n    B", 5, 6},
          {"unknown and private sequences are dropped",
           "\x1b[?25lA\x1b[20hB\x1b(BC\x1b"
           "7D\x1b[1 qE\x1b[38:5:1mF",
           "ABCDEF", 1, 7},
          {"ESC ESC starts over", "\x1b\x1b[2;2HX", "\n X", 2, 3},
          {"CAN cancels a sequence", "\x1b[2\x18;2HX", ";2HX", 1, 5},
          {"BS erases the character before the cursor", "ABC\b\bX", "AX", 1, 3},
          {"BS erases nothing at column 1", "\b\bX", "X", 1, 2},
          {"a control inside a sequence acts", "abcd\x1b[\r2CX", "abXd", 1, 4},
          {"a high byte ends a sequence and shows", "\x1b[3\xb0", "\xb0", 1, 2},
      },
      true);
}

TEST(Console, BelRingsTheBellWithoutShowing) {
  VideoMemory video;
  Console console(video);
  // No bell is set yet, so this BEL must do nothing; the two rings counted come from the later
  // writes.
  console.Write("A\aB");
  int rings = 0;
  console.SetBell([&rings] { ++rings; });
  console.Write("\aC");
  console.WriteAnsi("\x1b[1m\a");
  EXPECT_EQ(rings, 2);
  EXPECT_EQ(Shown(video), "ABC");
}

TEST(Console, AnsiColours) {
  struct ColourCase {
    const char* sequence;
    int foreground, background;  // the colour before the sequence
    std::uint8_t attribute;
  };
  // The low four bits are the foreground, where 8 is bright; the next three are the background and
  // 0x80 is blinking. ANSI numbers red 1 and blue 4, video memory the other way round, so 34;43
  // gives foreground 1 and background 6: 0x61. Inverse swaps the two but leaves bright with the
  // foreground, hence 0x78 for 1;7.
  const ColourCase cases[] = {
      {"\x1b[0m", 14, 1, 0x07},
      {"\x1b[m", 14, 1, 0x07},
      {"\x1b[1m", 7, 0, 0x0F},  // the door's colour, then a file's bold
      {"\x1b[1;31m", 7, 0, 0x0C},
      {"\x1b[31;1m", 7, 0, 0x0C},
      {"\x1b[36;40;1m", 7, 0, 0x0B},
      {"\x1b[34;43m", 7, 0, 0x61},
      {"\x1b[32;45m", 7, 0, 0x52},
      {"\x1b[5m", 7, 0, 0x87},
      {"\x1b[7m", 7, 0, 0x70},
      {"\x1b[1;7m", 7, 0, 0x78},
      {"\x1b[7;31m\x1b[27m", 7, 0, 0x04},
      {"\x1b[1;5m\x1b[22;25m", 7, 0, 0x07},
      {"\x1b[33;44m\x1b[39;49m", 7, 0, 0x07},
      {"\x1b[99;31m", 7, 0, 0x04},  // an unknown rendition is skipped, the rest applies
  };
  for (const ColourCase& test : cases) {
    // Skips the ESC so that a failure message does not send a live sequence to the terminal.
    SCOPED_TRACE(test.sequence + 1);
    VideoMemory video;
    Console console(video);
    console.SetColour(test.foreground, test.background);
    console.WriteAnsi(std::string(test.sequence) + "A");
    EXPECT_EQ(console.attribute(), test.attribute);
    EXPECT_EQ(video.At(0, 1, 1).attribute, test.attribute);
  }
}

TEST(Console, SetColourGivesTheTextAttribute) {
  VideoMemory video;
  Console console(video);
  console.SetColour(14, 1);
  EXPECT_EQ(console.attribute(), 0x1E);
  // Foregrounds from 16 up blink: 30 is 16 + 14, so 0x0E with background 1 and the blink bit makes
  // 0x9E.
  console.SetColour(30, 1);
  EXPECT_EQ(console.attribute(), 0x9E);
  console.SetColour(28, 0);  // blinking bright red of the sysop's notices
  EXPECT_EQ(console.attribute(), 0x8C);
}

TEST(Console, ErasingFillsInTheCurrentColour) {
  VideoMemory video;
  Console console(video);
  console.WriteAnsi("abc\x1b[44m\x1b[2J");
  EXPECT_EQ(video.At(0, 1, 1), (Cell{' ', 0x17}));
  EXPECT_EQ(video.At(0, 24, 80), (Cell{' ', 0x17}));
  // The erase ends at row 24, so the status row keeps its old attribute.
  EXPECT_EQ(video.At(0, 25, 1), (Cell{' ', 0x07}));
}

TEST(Console, WritesIntoTheActivePage) {
  VideoMemory video;
  Console console(video);
  // The page changes after the console was built, so the console has to ask for the active page
  // when it writes.
  video.set_active_page(1);
  console.Write("P1");
  EXPECT_EQ(video.Snapshot(1).Row(1).substr(0, 2), "P1");
  EXPECT_EQ(video.Snapshot(0).Row(1).substr(0, 2), "  ");
}

}  // namespace
}  // namespace vinta::machine
