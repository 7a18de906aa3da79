/*
 * Builds the status line by laying fields over 80 blanks at fixed columns, so its length stays 80
 * whatever the fields hold.
 */
#include "session/status_text.h"

#include <algorithm>
#include <string_view>

#include "machine/control_bytes.h"
#include "session/shared_texts.h"

namespace vinta::session {
namespace {

constexpr std::size_t kStatusColumns = 80;

// Writes text over line from the given column (1-based), cut at the line's end.
void Overlay(std::string& line, std::size_t column, std::string_view text) {
  // The column must lie within the line. Text at column 65 has 16 places left; anything longer is
  // cut.
  std::size_t at = column - 1;
  line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

}  // namespace

std::string StatusText(const DoorSession& session) {
  std::string line(kStatusColumns, ' ');
  // Fields go in from left to right, so a long name is overwritten where the next field begins.
  Overlay(line, 1, machine::Cp437Text(session.CallerFirstName + " " + session.CallerLastName));
  Overlay(line, 32, ProgramName);
  Overlay(line, 42, machine::Cp437Text("Node " + session.NodeId));
  Overlay(line, 50, session.budget.MinutesLeftText + " Min left");
  Overlay(line, 65, "F8=End F10=Chat");
  return line;
}

}  // namespace vinta::session
