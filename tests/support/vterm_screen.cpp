/*
 * Feeds bytes to a libvterm terminal and answers questions about the resulting cells, colours and
 * cursor. The constructor sets UTF-8, registers a callback and resets the screen, after which Feed
 * may be called. Cell queries go through CellAt, which asks the library afresh, so they reflect
 * the bytes fed so far. Cursor visibility is the exception: the callback stores it as it changes.
 */
#include "support/vterm_screen.h"

#ifdef VINTA_HAVE_VTERM

#include <vterm.h>

#include <stdexcept>

#include "machine/cp437.h"

namespace vinta::testing {
namespace {

VTermScreenCell CellAt(VTerm* terminal, int row, int column) {
  VTermScreenCell cell{};
  // The library counts from 0, so row 1, column 1 becomes {0, 0}.
  VTermPos position{row - 1, column - 1};
  if (!vterm_screen_get_cell(vterm_obtain_screen(terminal), position, &cell))
    throw std::out_of_range("no such cell on the terminal");
  return cell;
}

int PaletteIndex(const VTermColor& colour, bool background) {
  // The default test comes first because a default colour also carries an ordinary colour value.
  if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour)) return -1;
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -2;
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns)
    : terminal_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(terminal_, 1);
  VTermScreen* screen = vterm_obtain_screen(terminal_);
  // The library keeps a pointer to this table, so it must outlive the terminal; one static table
  // serves every screen.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks table{};
    table.settermprop = [](VTermProp property, VTermValue* value, void* self) {
      return SetTerminalProperty(property, value, self);
    };
    return table;
  }();
  vterm_screen_set_callbacks(screen, &callbacks, this);
  // The reset follows the registration, so properties it sets reach the callback.
  vterm_screen_reset(screen, 1);
}

VtermScreen::~VtermScreen() { vterm_free(terminal_); }

int VtermScreen::SetTerminalProperty(int property, void* value, void* self) {
  if (property == VTERM_PROP_CURSORVISIBLE)
    static_cast<VtermScreen*>(self)->cursor_visible_ = static_cast<VTermValue*>(value)->boolean;
  return 1;
}

void VtermScreen::Feed(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(vterm_obtain_screen(terminal_));
}

char32_t VtermScreen::Character(int row, int column) const {
  // The first entry is the base character; combining characters after it are left out.
  char32_t character = CellAt(terminal_, row, column).chars[0];
  return character == 0 ? U' ' : character;
}

int VtermScreen::Foreground(int row, int column) const { return PaletteIndex(CellAt(terminal_, row, column).fg, false); }
int VtermScreen::Background(int row, int column) const { return PaletteIndex(CellAt(terminal_, row, column).bg, true); }
bool VtermScreen::Blink(int row, int column) const { return CellAt(terminal_, row, column).attrs.blink; }
bool VtermScreen::Bold(int row, int column) const { return CellAt(terminal_, row, column).attrs.bold; }

std::string VtermScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) machine::AppendUtf8(text, Character(row, column));
  // "AB  " has its last non-blank at 1 and is cut to 2 characters. For a blank row the search
  // gives npos, and adding 1 wraps to 0, which empties the text.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int VtermScreen::cursor_row() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.row + 1;
}

int VtermScreen::cursor_column() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.col + 1;
}

}  // namespace vinta::testing

#endif
