/*
 * Turns the numbered lines of a DOOR32.SYS into session fields, then settles the line by comm
 * type: a local caller gets NoSerial, a telnet caller either the inherited socket or a refusal of
 * serial ports. The fields are filled before that choice, which depends on the comm type and
 * handle.
 */
#include "session/door32_sys.h"

#include "session/line_setup.h"
#include "session/numbered_lines.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

// Line numbers, from 1.
constexpr std::size_t kCommTypeLine = 1;
constexpr std::size_t kHandleLine = 2;
constexpr std::size_t kSpeedLine = 3;
constexpr std::size_t kRealNameLine = 6;
constexpr std::size_t kMinutesLine = 9;
constexpr std::size_t kEmulationLine = 10;
constexpr std::size_t kNodeLine = 11;

}  // namespace

void ReadDoor32Sys(const DropFileTarget& target, const std::string& path) {
  // Ten lines are required and the eleventh is optional, which is why the node's line is checked
  // for below.
  std::vector<std::string> lines = ReadNumberedLines(target.files, path, kEmulationLine, kNodeLine, Site::kDoor32Sys);
  auto line = [&lines](std::size_t number) -> const std::string& { return lines[number - 1]; };
  DoorSession& session = target.session;
  session.DropCommType = WideCount(line(kCommTypeLine), Site::kDoor32Sys);
  session.DropHandle = WholeNumber(line(kHandleLine), Site::kDoor32Sys);
  session.budget.DropMinutesLeft = WideCount(line(kMinutesLine), Site::kDoor32Sys);
  TakeCallerName(session, line(kRealNameLine));
  session.GraphicsText = sys::Trimmed(line(kEmulationLine));
  session.DropNode = lines.size() >= kNodeLine ? sys::Trimmed(line(kNodeLine)) : "";
  if (session.DropCommType == kDoor32Local) {
    session.NoSerial = true;
  } else {
    // Boards that relay the caller themselves give no handle and a port to connect to,
    // which VINTA_LINE or --line names; a serial port is never the telnet caller's line.
    if (session.DropCommType == kDoor32Telnet && session.DropHandle >= 0)
      UseInheritedSocket(target.lines, session.DropHandle);
    if (session.DropCommType == kDoor32Telnet && session.DropHandle < 0)
      RefuseSerialPorts(target.lines, path + " names a telnet caller (comm type 2) but no socket (handle " +
                                          std::to_string(session.DropHandle) +
                                          "), and no line is named (--line, VINTA_LINE)");
    session.SpeedText = sys::Trimmed(line(kSpeedLine));
  }
}

}  // namespace vinta::session
