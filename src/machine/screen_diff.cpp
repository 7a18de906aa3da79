#include "machine/screen_diff.h"

#include "machine/cp437.h"

namespace vinta::machine {
namespace {

// PC colour numbers (blue is bit 0) as ANSI colour numbers (red is bit 0).
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// Rewriting this many unchanged cells is cheaper than a cursor move over them.
constexpr int kLongestRewrittenGap = 4;

// The colours of one attribute byte.
struct Pen {
  int foreground;  // PC colour 0-15
  int background;  // PC colour 0-7
  bool blink;
  bool operator==(const Pen&) const = default;
};

Pen PenOf(std::uint8_t attribute) { return Pen{attribute & 15, (attribute >> 4) & 7, (attribute & 0x80) != 0}; }

// Writes cells into the output, tracking where the terminal's cursor is and which
// attributes it has.
class Painter {
 public:
  explicit Painter(std::string& out) : out_(out) {}

  // Moves the cursor with the shortest form of the cursor-position sequence.
  void MoveTo(int row, int column) {
    if (row == row_ && column == column_) return;
    out_ += "\x1b[";
    if (row != 1 || column != 1) out_ += std::to_string(row);
    if (column != 1) out_ += ';' + std::to_string(column);
    out_ += 'H';
    row_ = row;
    column_ = column;
  }

  // Brings the cursor to a cell, over a short gap of unchanged cells by writing
  // them again (the terminal shows next's cells there already).
  void GoTo(const Frame& next, int row, int column) {
    if (!CanRewriteUpTo(next, row, column)) {
      MoveTo(row, column);
      return;
    }
    while (column_ < column) Put(next.At(row, column_));
  }

  // Writes one cell where the cursor stands.
  void Put(const Cell& cell) {
    SetPen(PenOf(cell.attribute));
    AppendUtf8(out_, Cp437ToUnicode(cell.character));
    // Past column 80 the terminal may wait to wrap or may not: only a move is sure.
    ++column_;
  }

  // Selects colours, sending only the parts that differ from the current ones.
  void SetPen(const Pen& pen) {
    if (pen_ && *pen_ == pen) return;
    std::string codes;
    auto add = [&codes](int code) {
      if (!codes.empty()) codes += ';';
      codes += std::to_string(code);
    };
    // The Linux console shows 90-97 by turning bold on, which 30-37 leaves on.
    if (pen_ && (pen_->foreground & 8) && !(pen.foreground & 8)) add(22);
    if (!pen_ || pen_->foreground != pen.foreground)
      add((pen.foreground & 8 ? 90 : 30) + kPcToAnsi[pen.foreground & 7]);
    if (!pen_ || pen_->background != pen.background) add(40 + kPcToAnsi[pen.background]);
    if ((!pen_ && pen.blink) || (pen_ && pen_->blink != pen.blink)) add(pen.blink ? 5 : 25);
    out_ += "\x1b[" + codes + 'm';
    pen_ = pen;
  }

  // Back to the terminal's own attributes.
  void ResetPen() {
    if (pen_) out_ += "\x1b[0m";
    pen_.reset();
  }

  // The terminal's cursor is known to stand here.
  void StartAt(int row, int column) {
    row_ = row;
    column_ = column;
  }

 private:
  // True when the cursor stands before column on the row and the cells between are
  // few and in the current colours, so writing them beats moving over them.
  bool CanRewriteUpTo(const Frame& next, int row, int column) const {
    if (row != row_ || column_ >= column || column - column_ > kLongestRewrittenGap || !pen_) return false;
    for (int between = column_; between < column; ++between)
      if (!(PenOf(next.At(row, between).attribute) == *pen_)) return false;
    return true;
  }

  std::string& out_;
  int row_ = 0;  // 0: unknown
  int column_ = 0;
  std::optional<Pen> pen_;  // none: the terminal's own colours (after a reset)
};

}  // namespace

std::string ScreenDiff(const std::optional<Frame>& shown, const Frame& next, int rows) {
  std::string out;
  Painter painter(out);
  if (shown) {
    painter.StartAt(shown->cursor_row, shown->cursor_column);
  } else {
    out += "\x1b[0m\x1b[2J";
  }
  for (int row = 1; row <= rows && row <= Frame::kRows; ++row) {
    for (int column = 1; column <= Frame::kColumns; ++column) {
      const Cell& cell = next.At(row, column);
      if (shown && shown->At(row, column) == cell) continue;
      painter.GoTo(next, row, column);
      painter.Put(cell);
    }
  }
  painter.ResetPen();
  painter.MoveTo(next.cursor_row, next.cursor_column);
  if (!shown || shown->cursor_visible != next.cursor_visible) out += next.cursor_visible ? "\x1b[?25h" : "\x1b[?25l";
  return out;
}

}  // namespace vinta::machine
