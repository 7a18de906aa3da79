#include "session/status_line.h"

#include "machine/console.h"
#include "session/status_text.h"

namespace vinta::session {
namespace {

constexpr std::uint8_t kStatusAttribute = 0x70;  // black on light grey
constexpr std::uint8_t kPlainAttribute = 0x07;

void DrawStatusText(Door& door, int row) {
  door.equipment.console.PutAt(row, 1, StatusText(door.session), kStatusAttribute);
}

}  // namespace

void StatusLine(Door& door) {
  DrawStatusText(door, 25);
  door.equipment.console.SetColour(7, 0);
}

void StatusLineHigh(Door& door) {
  machine::Console& console = door.equipment.console;
  console.PutAt(25, 1, std::string(80, ' '), kPlainAttribute);
  DrawStatusText(door, 24);
  console.SetColour(7, 0);
  console.Locate(25, 1);
}

void ClearStatusLine(Door& door) {
  machine::Console& console = door.equipment.console;
  console.SetColour(7, 0);
  console.PutAt(25, 1, std::string(80, ' '), kPlainAttribute);
}

}  // namespace vinta::session
