#include "machine/console.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "machine/as_index.h"

namespace vinta::machine {
namespace {

constexpr int kWindowRows = 24;
constexpr int kColumns = VideoMemory::kColumns;
constexpr int kTabWidth = 8;
constexpr char kEscapeByte = '\x1b';
// ANSI colour numbers 0-7 (red first) as PC colour numbers (blue first).
constexpr int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

}  // namespace

Console::Console(VideoMemory& video) : video_(video) {}

int Console::row() const { return video_.cursor_row(video_.active_page()); }
int Console::column() const { return video_.cursor_column(video_.active_page()); }
// A cursor left on row 25 counts as row 24 here but is not moved; the Locate that ends the next
// output step brings it back.
int Console::WindowRow() const { return std::min(row(), kWindowRows); }

void Console::Locate(int row, int column) { video_.SetCursor(video_.active_page(), row, column); }

void Console::SetColour(int foreground, int background) {
  // The number splits into three colour bits, 8 for bright and 16 for blink: 31 on background 1
  // gives attribute 0x9F. The whole pen is replaced, so a reverse set by an earlier sequence ends
  // here.
  SetPen(Pen{foreground & 7, background & 7, (foreground & 8) != 0, (foreground & 16) != 0, false});
}

void Console::SetPen(const Pen& pen) {
  pen_ = pen;
  int shown_foreground = pen.reverse ? pen.background : pen.foreground;
  int shown_background = pen.reverse ? pen.foreground : pen.background;
  // Reverse swaps the two colours only; bright stays with whatever is now the foreground. Bright 7
  // on 0 reversed gives 0x78. The pen itself keeps the unswapped colours, so SGR 27 can undo the
  // swap.
  attribute_ = static_cast<std::uint8_t>(shown_foreground | (pen.bright ? 8 : 0) | shown_background << 4 |
                                         (pen.blink ? 0x80 : 0));
}

// Runs of ordinary characters go onto a row together; each other byte has its
// own meaning.
void Console::Write(std::string_view text) {
  while (!text.empty()) {
    const std::size_t run = PutOrdinaryRun(text);
    if (run == 0) Text(static_cast<std::uint8_t>(text.front()));
    text.remove_prefix(std::max<std::size_t>(run, 1));
  }
}

// What the window shows after its last clear does not depend on what came before
// it, and the bytes before it are not drawn. A sequence begun in an earlier write is
// finished first: from the next ESC on, nothing depends on it.
void Console::WriteAnsi(std::string_view text) {
  if (!parser_.Grounded()) {
    const std::size_t escape = std::min(text.find(kEscapeByte), text.size());
    Draw(text.substr(0, escape));
    text.remove_prefix(escape);
  }
  Draw(text.substr(PassOverToLastClear(text)));
}

// Between sequences the text goes on in runs, as in Write; the parser takes the
// rest, a sequence at a time.
void Console::Draw(std::string_view text) {
  while (!text.empty()) {
    const std::size_t run = parser_.Grounded() ? PutOrdinaryRun(text) : 0;
    if (run > 0) {
      text.remove_prefix(run);
      continue;
    }
    AnsiEvent event;
    text.remove_prefix(parser_.Take(text, event));
    Act(event);
  }
}

void Console::Act(const AnsiEvent& event) {
  if (event.kind == AnsiEvent::kText && event.byte == 8)
    EraseLeft();
  else if (event.kind == AnsiEvent::kText)
    Text(event.byte);
  else if (event.kind == AnsiEvent::kSequence)
    Perform(parser_.sequence());
}

std::size_t Console::PutOrdinaryRun(std::string_view text) {
  const std::size_t fits = AsIndex(kColumns - column() + 1);
  const std::size_t run = OrdinaryRun(text.substr(0, fits));
  if (run > 0) PutRun(text.substr(0, run));
  return run;
}

// Eight bytes at a time while none of them is below 32 or 255 (the classic tests
// for a byte less than n and for a zero byte, the latter on the inverted word);
// the word that holds one is looked at byte by byte.
std::size_t Console::OrdinaryRun(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = kOnes * 0x80;
  std::size_t length = 0;
  for (std::uint64_t word; length + sizeof word <= text.size(); length += sizeof word) {
    std::memcpy(&word, text.data() + length, sizeof word);
    const std::uint64_t below_32 = (word - kOnes * 32) & ~word & kHighBits;
    const std::uint64_t is_255 = (~word - kOnes) & word & kHighBits;
    if ((below_32 | is_255) != 0) break;
  }
  while (length < text.size() && IsOrdinary(static_cast<std::uint8_t>(text[length]))) ++length;
  return length;
}

void Console::Text(std::uint8_t byte) {
  switch (byte) {
    case 7: Bell(); return;
    case 8:
    case 29:  // the console's cursor-left character, used by the door's local erase
      CursorLeft();
      return;
    case 9: Tab(); return;
    case 10: LineFeed(); return;
    case 12: ClearWindow(); return;
    case 13: Locate(WindowRow(), 1); return;
    case 255: Put(' '); return;
    default: Put(byte);
  }
}

void Console::Put(std::uint8_t character) {
  const char shown = static_cast<char>(character);
  PutRun(std::string_view(&shown, 1));
}

// The cursor never rests past column 80: the character that fills the last column
// moves it to the next line at once, as the PC's console did.
void Console::PutRun(std::string_view characters) {
  const int current_row = WindowRow();
  const int next_column = column() + static_cast<int>(characters.size());
  PutAt(current_row, column(), characters, attribute_);
  if (next_column <= kColumns) {
    Locate(current_row, next_column);
    return;
  }
  // The column goes back to 1 first because LineFeed keeps the column it finds. Three characters
  // at column 78 give 81 and so wrap; two give 80 and stay.
  Locate(current_row, 1);
  LineFeed();
}

void Console::LineFeed() {
  int current_row = WindowRow();
  if (current_row < kWindowRows) {
    Locate(current_row + 1, column());
    return;
  }
  ScrollWindow();
  Locate(kWindowRows, column());
}

void Console::Tab() {
  // Stops are at 9, 17 and so on up to 73: column 1 goes to 9, column 9 to 17. From column 73 the
  // sum is 81, cut to 80, so a tab never wraps.
  int target = std::min((column() - 1) / kTabWidth * kTabWidth + kTabWidth + 1, kColumns);
  int current_row = WindowRow();
  Blank(current_row, column(), target - 1);
  Locate(current_row, target);
}

void Console::CursorLeft() { Locate(WindowRow(), std::max(column() - 1, 1)); }

void Console::EraseLeft() {
  // Erasing stops at the left edge and does not climb to the end of the row above.
  if (column() == 1) return;
  CursorLeft();
  Blank(WindowRow(), column(), column());
}

void Console::ScrollWindow() { video_.ScrollUp(video_.active_page(), 1, kWindowRows, Cell{' ', attribute_}); }

void Console::Blank(int row, int first_column, int last_column) {
  video_.Fill(video_.active_page(), row, first_column, last_column, Cell{' ', attribute_});
}

void Console::ClearWindow() {
  for (int row = 1; row <= kWindowRows; ++row) Blank(row, 1, kColumns);
  Locate(1, 1);
}

void Console::ClearAll() {
  for (int row = 1; row <= VideoMemory::kRows; ++row) Blank(row, 1, kColumns);
  Locate(1, 1);
}

void Console::PutAt(int row, int column, std::string_view text, std::uint8_t attribute) {
  video_.SetRun(video_.active_page(), row, column, text, attribute);
}

void Console::Perform(const AnsiSequence& sequence) {
  // A count or coordinate of 0 means 1, as a missing one does.
  auto count = [&sequence](int index) { return std::max(sequence.Get(index, 1), 1); };
  int current_row = WindowRow();
  switch (sequence.final) {
    case 'm': SelectGraphicRendition(sequence); break;
    case 'H':
    case 'f': Locate(Clamp(count(0), 1, kWindowRows), Clamp(count(1), 1, kColumns)); break;
    case 'A': Locate(std::max(current_row - count(0), 1), column()); break;
    case 'B': Locate(std::min(current_row + count(0), kWindowRows), column()); break;
    case 'C': Locate(current_row, std::min(column() + count(0), kColumns)); break;
    case 'D': Locate(current_row, std::max(column() - count(0), 1)); break;
    case 'J': EraseDisplay(sequence.Get(0, 0)); break;
    case 'K': EraseLine(sequence.Get(0, 0)); break;
    case 's':
      saved_row_ = current_row;
      saved_column_ = column();
      break;
    case 'u': Locate(saved_row_, saved_column_); break;
    default:  // sequences the console driver does not know do nothing
      break;
  }
}

// Clearing blanks every cell of the window and homes the cursor; the status line
// is never written. So what passes over leaves its bells, the colour the clear
// blanks in, and the saved cursor (a text that saves it is drawn whole).
std::size_t Console::PassOverToLastClear(std::string_view text) {
  const std::size_t clear = LastClear(text);
  if (clear == 0) return 0;
  const std::string_view passed = text.substr(0, clear);
  const std::optional<Pen> pen = PenAfter(passed, pen_);
  if (!pen || SavesCursor(passed)) return 0;
  for (std::size_t bell = passed.find('\a'); bell != std::string_view::npos; bell = passed.find('\a', bell + 1)) Bell();
  SetPen(*pen);
  return clear;
}

// Found by its last byte, far rarer in a screen than the ESC of every sequence.
std::size_t Console::LastClear(std::string_view text) {
  static constexpr std::string_view kClear = "\x1b[2J";
  std::size_t clear = 0;
  for (std::size_t end = text.find(kClear.back(), kClear.size() - 1); end != std::string_view::npos;
       end = text.find(kClear.back(), end + 1)) {
    const std::size_t start = end + 1 - kClear.size();
    if (text.substr(start, kClear.size()) == kClear) clear = start;
  }
  return clear;
}

std::optional<Console::Pen> Console::PenAfter(std::string_view text, Pen before) {
  // Two colours that differ in every part: an SGR that leaves them the same leaves
  // every colour so.
  constexpr Pen kOne{};
  constexpr Pen kOther{0, 7, true, true, true};
  constexpr std::size_t kMostRenditions = 64;
  std::vector<AnsiSequence> renditions;  // the last first
  for (std::size_t end = text.size(); end > 0;) {
    const std::size_t escape = text.rfind(kEscapeByte, end - 1);
    if (escape == std::string_view::npos) break;  // text: no sequence was under way before the first ESC
    const std::optional<AnsiSequence> sequence = AnsiParser::SequenceFrom(text.substr(escape, end - escape));
    end = escape;
    if (!sequence || sequence->final != 'm') continue;
    if (renditions.size() == kMostRenditions) return std::nullopt;
    renditions.push_back(*sequence);
    if (Rendition(kOne, *sequence) == Rendition(kOther, *sequence)) break;
  }
  for (auto rendition = renditions.rbegin(); rendition != renditions.rend(); ++rendition)
    before = Rendition(before, *rendition);
  return before;
}

// Only the sequences that end at an 's' are looked at.
bool Console::SavesCursor(std::string_view text) {
  for (std::size_t save = text.find('s'); save != std::string_view::npos; save = text.find('s', save + 1)) {
    const std::size_t escape = text.rfind(kEscapeByte, save);
    if (escape == std::string_view::npos) continue;  // text: no sequence was under way before the first ESC
    const std::size_t end = std::min(text.find(kEscapeByte, escape + 1), text.size());
    const std::optional<AnsiSequence> sequence = AnsiParser::SequenceFrom(text.substr(escape, end - escape));
    if (sequence && sequence->final == 's') return true;
    save = end - 1;
  }
  return false;
}

void Console::SelectGraphicRendition(const AnsiSequence& sequence) { SetPen(Rendition(pen_, sequence)); }

Console::Pen Console::Rendition(Pen pen, const AnsiSequence& sequence) {
  for (int index = 0; index < std::max(sequence.count, 1); ++index) {
    int value = sequence.Get(index, 0);
    if (value == 0)
      pen = Pen{};
    else if (value == 1)
      pen.bright = true;
    else if (value == 5)
      pen.blink = true;
    else if (value == 7)
      pen.reverse = true;
    else if (value == 22)
      pen.bright = false;
    else if (value == 25)
      pen.blink = false;
    else if (value == 27)
      pen.reverse = false;
    else if (value >= 30 && value <= 37)
      pen.foreground = kAnsiToPc[value - 30];
    else if (value == 39)
      pen.foreground = 7;
    else if (value >= 40 && value <= 47)
      pen.background = kAnsiToPc[value - 40];
    else if (value == 49)
      pen.background = 0;
  }
  return pen;
}

void Console::EraseDisplay(int mode) {
  int current_row = WindowRow();
  if (mode == 0) {
    // The cursor's own cell is blanked in modes 0 and 1 alike, and the cursor stays put; only mode
    // 2 moves it.
    EraseLine(0);
    for (int row = current_row + 1; row <= kWindowRows; ++row) Blank(row, 1, kColumns);
  } else if (mode == 1) {
    for (int row = 1; row < current_row; ++row) Blank(row, 1, kColumns);
    EraseLine(1);
  } else if (mode == 2) {
    ClearWindow();
  }
}

void Console::EraseLine(int mode) {
  int current_row = WindowRow();
  if (mode == 0)
    Blank(current_row, column(), kColumns);
  else if (mode == 1)
    Blank(current_row, 1, column());
  else if (mode == 2)
    Blank(current_row, 1, kColumns);
}

}  // namespace vinta::machine
