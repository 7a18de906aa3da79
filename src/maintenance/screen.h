// What the three maintenance screens share: the local screen with its print colours,
// the line-by-line writer, the field editor with its settings and the box drawer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maintenance/window.h"
#include "session/equipment.h"
#include "sys/field_editor.h"

namespace vinta::maintenance {

// A framed box of the maintenance screens, as DrawWindow takes it.
struct BoxSpec {
  int top, left, bottom, right;  // the interior
  int foreground, background;
  int title_colour;  // -1: the frame colours
  std::string title;
  bool explode = true;  // grow from the centre
  int shadow = 0;       // DrawWindow's shadow argument
};

// The local screen as the maintenance screens draw it, straight into video memory.
class Screen {
 public:
  explicit Screen(session::Equipment& equipment);

  session::Equipment& equipment() { return equipment_; }
  // True on a colour display (IsColorDisplay).
  bool colour() const;

  // The colours of printed text and of clearing (a border colour has no place on a
  // terminal, so none is taken).
  void SetPrintColours(int foreground, int background);
  // Blanks all 25 rows in the print colours and homes the cursor.
  void Clear();
  // Fills every cell of the screen with the light shade, keeping the attributes.
  void FillShade();
  // Text in the print colours from row, column on; the cursor is left behind it.
  void Print(int row, int column, std::string_view text);
  // Text from row, column on, keeping the colours of the cells.
  void Write(int row, int column, std::string_view text);
  // Puts the cursor at row, column and shows it.
  void ShowCursorAt(int row, int column);

  // NextScreenLine: the next row of the line counter gets text at the current column.
  void StartLines(int row_before_first, int column);
  void SetLineColumn(int column) { line_column_ = column; }
  void NextScreenLine(std::string_view text);

  // The field editor settings of every maintenance screen.
  void SetEditorSettings();
  // Edits an empty field of width characters at the cursor (must fill off); the text
  // typed.
  std::string Edit(int width, int classes, int attribute);
  // The same for a field of width columns whose text may run to reach(text) characters,
  // at most longest, scrolling in it.
  std::string EditScrolling(int width, int longest, const sys::FieldEditor::Reach& reach, int classes, int attribute);

  // DrawWindow with page 0 and no-wait.
  void DrawBox(const BoxSpec& box);

 private:
  session::Equipment& equipment_;
  sys::FieldEditor editor_;
  Window window_;
  int line_row_ = 0;
  int line_column_ = 1;
};

// The number value of a typed answer, rounded, as a 16-bit integer (0 when it
// does not fit).
std::int16_t TypedNumber(const std::string& typed);

// A run of one code page 437 character.
std::string Repeat(std::uint8_t character, int count);

}  // namespace vinta::maintenance
