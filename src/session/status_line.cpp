#include "session/status_line.h"

#include "machine/console.h"
#include "machine/control_bytes.h"
#include "session/shared_texts.h"

namespace vinta::session {
namespace {

constexpr std::uint8_t kStatusAttribute = 0x70;  // black on light grey
constexpr std::uint8_t kPlainAttribute = 0x07;

void DrawStatusText(Door& door, int row) {
  machine::Console& console = door.machine.console;
  const DoorSession& session = door.session;
  console.PutAt(row, 1, std::string(80, ' '), kStatusAttribute);
  console.PutAt(row, 1, machine::Cp437Text(session.CallerFirstName + " " + session.CallerLastName), kStatusAttribute);
  console.PutAt(row, 32, ProgramName, kStatusAttribute);
  console.PutAt(row, 42, machine::Cp437Text("Node " + session.NodeId), kStatusAttribute);
  console.PutAt(row, 50, session.budget.MinutesLeftText + " Min left", kStatusAttribute);
  console.PutAt(row, 65, "F8=End F10=Chat", kStatusAttribute);
}

}  // namespace

void StatusLine(Door& door) {
  DrawStatusText(door, 25);
  door.machine.console.SetColour(7, 0);
}

void StatusLineHigh(Door& door) {
  machine::Console& console = door.machine.console;
  console.PutAt(25, 1, std::string(80, ' '), kPlainAttribute);
  DrawStatusText(door, 24);
  console.SetColour(7, 0);
  console.Locate(25, 1);
}

void ClearStatusLine(Door& door) {
  machine::Console& console = door.machine.console;
  console.SetColour(7, 0);
  console.PutAt(25, 1, std::string(80, ' '), kPlainAttribute);
}

}  // namespace vinta::session
