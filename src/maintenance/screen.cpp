/*
 * Draws the local maintenance screens into video memory and reads the fields typed on them. Text
 * takes two paths: Print uses the console's current attribute and moves its cursor, while Write
 * leaves both the cells' colours and the cursor alone. The shade and the line-by-line writer both
 * go through Write, so they show in whatever colours the cells already have. The field editor, the
 * box drawer and the console all work on the one equipment passed in.
 */
#include "maintenance/screen.h"

#include <algorithm>

#include "machine/console.h"
#include "machine/number_value.h"
#include "maintenance/local_keys.h"
#include "sys/screen_helpers.h"

namespace vinta::maintenance {
namespace {

constexpr std::uint8_t kLightShade = 176;
constexpr int kPage = 0;
constexpr int kNoWait = -1;

}  // namespace

std::int16_t TypedNumber(const std::string& typed) {
  std::int16_t value = 0;
  // A number out of range, such as 40000, gives 0, so a caller cannot tell it from a typed 0.
  if (!machine::RoundToInt16(machine::NumberValue(typed), value)) return 0;
  return value;
}

// The count must not be negative: the cast would turn -1 into a huge length and the string
// constructor would throw.
std::string Repeat(std::uint8_t character, int count) {
  return std::string(static_cast<std::size_t>(count), static_cast<char>(character));
}

// The editor's two callbacks and the members keep references to the equipment, which must
// therefore outlive the screen.
Screen::Screen(session::Equipment& equipment)
    : equipment_(equipment),
      editor_(
          equipment.video, [&equipment] { return WaitForKey(equipment); }, [&equipment] { RingBell(equipment); }),
      window_(equipment.video) {}

bool Screen::colour() const { return sys::IsColorDisplay(equipment_.video); }

void Screen::SetPrintColours(int foreground, int background) { equipment_.console.SetColour(foreground, background); }

void Screen::Clear() { equipment_.console.ClearAll(); }

void Screen::FillShade() {
  std::string row = Repeat(kLightShade, machine::VideoMemory::kColumns);
  for (int line = 1; line <= machine::VideoMemory::kRows; ++line) Write(line, 1, row);
}

void Screen::Print(int row, int column, std::string_view text) {
  sys::PutAttrTextAt(equipment_.video, text, row, column, equipment_.console.attribute(), kPage, kNoWait);
  // Five characters printed at column 10 leave the cursor at column 15.
  equipment_.console.Locate(row, column + static_cast<int>(text.size()));
}

void Screen::Write(int row, int column, std::string_view text) {
  sys::PutTextAt(equipment_.video, text, row, column, kPage, kNoWait);
}

void Screen::ShowCursorAt(int row, int column) {
  equipment_.console.Locate(row, column);
  equipment_.video.set_cursor_visible(true);
}

void Screen::StartLines(int row_before_first, int column) {
  line_row_ = row_before_first;
  line_column_ = column;
}

// The row is raised before writing: after StartLines(4, 10) the first text lands on row 5.
void Screen::NextScreenLine(std::string_view text) { Write(++line_row_, line_column_, text); }

void Screen::SetEditorSettings() {
  editor_.EditFieldStart(1, 0);
  editor_.EditFieldOptions(std::string(1, static_cast<char>(kLightShade)), 0, -1, 0, 0);
  editor_.EditFieldCase(0, 0);
}

std::string Screen::Edit(int width, int classes, int attribute) {
  std::string field(static_cast<std::size_t>(width), ' ');
  int length = 0;
  int exit_code = 0;
  equipment_.video.set_cursor_visible(true);
  editor_.EditField(field, length, classes, 0, attribute, exit_code);
  // Cuts off the blanks the field was padded with; the exit code is not passed on.
  return field.substr(0, static_cast<std::size_t>(length));
}

std::string Screen::EditScrolling(int width, int longest, const sys::FieldEditor::Reach& reach, int classes,
                                  int attribute) {
  // The buffer is never shorter than the visible field: width 20 with longest 10 still gets 20
  // blanks.
  std::string field(static_cast<std::size_t>(std::max(width, longest)), ' ');
  int length = 0;
  int exit_code = 0;
  equipment_.video.set_cursor_visible(true);
  editor_.EditScrollingField(field, length, width, reach, classes, attribute, exit_code);
  return field.substr(0, static_cast<std::size_t>(length));
}

void Screen::DrawBox(const BoxSpec& box) {
  int style = 3;
  int explode = box.explode ? -1 : 0;
  int shadow = box.shadow;
  std::string title = box.title;
  window_.DrawWindow(box.top, box.left, box.bottom, box.right, style, box.foreground, box.background, explode, shadow,
                     box.title_colour, title, kPage, kNoWait);
}

}  // namespace vinta::maintenance
