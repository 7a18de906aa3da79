// A real terminal emulator (libvterm) for tests that check what a terminal shows.
// Present when VINTA_HAVE_VTERM is defined.
#pragma once

#ifdef VINTA_HAVE_VTERM

#include <string>
#include <string_view>

struct VTerm;

namespace vinta::testing {

// A UTF-8 terminal of a given size; rows and columns are 1-based.
class VtermScreen {
 public:
  VtermScreen(int rows, int columns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // Bytes the terminal receives.
  void Feed(std::string_view bytes);

  // The cell's character; a blank for an empty cell.
  char32_t Character(int row, int column) const;
  // The cell's colour as a palette index 0-15 (8-15 the bright ones), -1 for the
  // terminal's default colour, -2 for a direct RGB colour.
  int Foreground(int row, int column) const;
  int Background(int row, int column) const;
  bool Blink(int row, int column) const;
  bool Bold(int row, int column) const;
  // One row's text in UTF-8, trailing blanks dropped.
  std::string RowText(int row) const;

  int cursor_row() const;
  int cursor_column() const;
  bool cursor_visible() const { return cursor_visible_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  static int SetTerminalProperty(int property, void* value, void* self);
  VTerm* terminal_;
  int rows_;
  int columns_;
  bool cursor_visible_ = true;
};

}  // namespace vinta::testing

#endif
