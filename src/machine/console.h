// The local console: text output into the video memory, as DOS and an ANSI console
// driver would put it there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "machine/ansi_parser.h"
#include "machine/video.h"

namespace vinta::machine {

// Writes into the active page of a VideoMemory. Output stays within the window of
// rows 1-24 (row 25 belongs to the status line), wraps at column 80 and scrolls the
// window at its bottom.
class Console {
 public:
  explicit Console(VideoMemory& video);

  // Plain output: CR, LF (down, the column kept), BS and 29 (cursor left), TAB,
  // BEL (the bell), FF (clears the window); every other byte is shown as its CP437
  // glyph (255 as a blank).
  void Write(std::string_view text);
  // The same with ANSI sequences interpreted (SGR with bold and blink, cursor
  // position and moves, erase display and line, save and restore cursor).
  // This is WindowWrite; the cursor is left where the text ended. Here BS erases
  // the character before the cursor.
  void WriteAnsi(std::string_view text);

  // What sounds the bell of the sysop's terminal; none: the bell is silent.
  void SetBell(std::function<void()> ring) { ring_ = std::move(ring); }
  void Bell() const {
    if (ring_) ring_();
  }

  // The attribute for following output: a local colour number 0-31 (16-31 blink)
  // on a background 0-7.
  void SetColour(int foreground, int background);
  std::uint8_t attribute() const { return attribute_; }

  // Cursor, 1-based.
  int row() const;
  int column() const;
  void Locate(int row, int column);

  // Blanks rows 1-24 in the current attribute and homes the cursor.
  void ClearWindow();
  // Blanks the whole screen, all 25 rows, in the current attribute.
  void ClearAll();
  // Writes text at a position on any row (the status line) without moving the
  // output cursor and without scrolling.
  void PutAt(int row, int column, std::string_view text, std::uint8_t attribute);

  VideoMemory& video() { return video_; }

 private:
  // The ANSI colour state; the attribute follows from it.
  struct Pen {
    int foreground = 7;  // PC colour 0-7
    int background = 0;  // PC colour 0-7
    bool bright = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
  };
  // Draws the bytes in runs, every one of them.
  void Draw(std::string_view text);
  // Where text clears the window for the last time (ESC [ 2 J), when what comes
  // before it can be passed over: it leaves nothing but its bells and its colour
  // then. 0 when it cannot, or there is nothing to pass. The parser stands grounded
  // or text begins with an ESC.
  std::size_t PassOverToLastClear(std::string_view text);
  // Where text's last ESC [ 2 J begins; 0 when it has none.
  static std::size_t LastClear(std::string_view text);
  // The colour that text leaves after the colour before: found from its end back to
  // its last SGR that leaves the same colour whatever came before it, or to its
  // start; none when there are too many SGRs to keep on the way.
  static std::optional<Pen> PenAfter(std::string_view text, Pen before);
  // A sequence of text saves the cursor (ESC [ s).
  static bool SavesCursor(std::string_view text);
  // The colour state after an SGR sequence.
  static Pen Rendition(Pen pen, const AnsiSequence& sequence);
  // One byte of output that is not part of an escape sequence.
  void Text(std::uint8_t byte);
  // What the ANSI parser made of the bytes it took.
  void Act(const AnsiEvent& event);
  // Shows the ordinary characters at the start of text that fit on the cursor's
  // row: how many.
  std::size_t PutOrdinaryRun(std::string_view text);
  // Shows a character at the cursor and moves on, wrapping and scrolling.
  void Put(std::uint8_t character);
  // Shows characters that fit on the cursor's row, as Put would one by one.
  void PutRun(std::string_view characters);
  // Bytes that the console shows as they are: not a control character, and not
  // 255, which the console shows as a blank.
  static bool IsOrdinary(std::uint8_t byte) { return byte >= 32 && byte != 255; }
  // How many bytes from the start of text are ordinary.
  static std::size_t OrdinaryRun(std::string_view text);
  // Down one row, scrolling the window at its bottom.
  void LineFeed();
  // Blanks up to the next tab stop and moves there.
  void Tab();
  void CursorLeft();
  // Moves left and blanks the character there; nothing at column 1.
  void EraseLeft();
  // Moves rows 2-24 up one and blanks row 24.
  void ScrollWindow();
  // Blanks cells of one row in the current attribute.
  void Blank(int row, int first_column, int last_column);
  // Carries out a complete escape sequence.
  void Perform(const AnsiSequence& sequence);
  void SelectGraphicRendition(const AnsiSequence& sequence);
  // ESC [ J with mode 0 (to the end), 1 (from the start) or 2 (all, and home).
  void EraseDisplay(int mode);
  // ESC [ K with the same modes, within the cursor's row.
  void EraseLine(int mode);
  // Takes the colour state and works out the attribute from it.
  void SetPen(const Pen& pen);
  // The cursor row for output, brought into the window if it stood on row 25.
  int WindowRow() const;

  VideoMemory& video_;
  Pen pen_;
  std::uint8_t attribute_ = 7;
  AnsiParser parser_;
  int saved_row_ = 1;
  int saved_column_ = 1;
  std::function<void()> ring_;
};

}  // namespace vinta::machine
