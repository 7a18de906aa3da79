/*
 * Draws and clears the sysop's status line at fixed rows of the local screen. Each function also
 * sets the plain local colour, so that output after it does not depend on the colour in use
 * before.
 */
#include "session/status_line.h"

#include "machine/console.h"
#include "session/local_colour.h"
#include "session/status_text.h"

namespace vinta::session {
namespace {

constexpr std::uint8_t kStatusAttribute = 0x70;  // black on light grey
constexpr std::uint8_t kPlainAttribute = 0x07;

void DrawStatusText(machine::Console& console, const DoorSession& session, int row) {
  console.PutAt(row, 1, StatusText(session), kStatusAttribute);
}

}  // namespace

void StatusLine(machine::Console& console, const DoorSession& session) {
  DrawStatusText(console, session, 25);
  PlainLocalColour(console);
}

void StatusLineHigh(machine::Console& console, const DoorSession& session) {
  console.PutAt(25, 1, std::string(80, ' '), kPlainAttribute);
  DrawStatusText(console, session, 24);
  PlainLocalColour(console);
  // Leaves the cursor on the blank row, below the status text.
  console.Locate(25, 1);
}

void ClearStatusLine(machine::Console& console) {
  PlainLocalColour(console);
  console.PutAt(25, 1, std::string(80, ' '), kPlainAttribute);
}

}  // namespace vinta::session
