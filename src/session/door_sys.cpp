/*
 * Fills the session from a drop file whose fields are found by line number. The lines are fetched
 * in one go, and the port line then decides whether the session takes a speed or is marked as
 * having no serial line.
 */
#include "session/door_sys.h"

#include "session/numbered_lines.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

// Line numbers, from 1.
constexpr std::size_t kPortLine = 1;
constexpr std::size_t kSpeedLine = 2;
constexpr std::size_t kNameLine = 10;
constexpr std::size_t kMinutesLine = 19;
constexpr std::size_t kGraphicsLine = 20;

// The port line names the board's own keyboard as COM0, with or without its colon.
bool IsLocalPort(std::string port) {
  port = sys::Trimmed(port);
  sys::UpperCase(port);
  return port == "COM0:" || port == "COM0";
}

}  // namespace

void ReadDoorSys(const DropFileTarget& target, const std::string& path) {
  std::vector<std::string> lines = ReadNumberedLines(target.files, path, kGraphicsLine, kGraphicsLine, Site::kDoorSys);
  auto line = [&lines](std::size_t number) -> const std::string& { return lines[number - 1]; };
  DoorSession& session = target.session;
  session.budget.DropMinutesLeft = WideCount(line(kMinutesLine), Site::kDoorSys);
  TakeCallerName(session, line(kNameLine));
  session.GraphicsText = sys::Trimmed(line(kGraphicsLine));
  if (IsLocalPort(line(kPortLine))) {
    session.NoSerial = true;
  } else {
    session.SpeedText = sys::Trimmed(line(kSpeedLine));
  }
}

}  // namespace vinta::session
