#include "session/line_setup.h"

#include "platform/caller_line.h"
#include "serial/charset_probe.h"
#include "serial/serial_port.h"

namespace vinta::session {

void UseInheritedSocket(Door& door, int descriptor) {
  if (door.equipment.lines != nullptr) door.equipment.lines->UseInheritedSocket(descriptor);
}

void RefuseSerialPorts(Door& door, const std::string& why) {
  if (door.equipment.lines != nullptr) door.equipment.lines->RefuseSerialPorts(why);
}

void KeepCallerOnNamedLine(Door& door) {
  platform::CallerLines* lines = door.equipment.lines;
  if (door.session.LocalRun || lines == nullptr) return;
  DoorSession& session = door.session;
  if (!session.NoSerial || !lines->Choice(session.PortNumber).named()) return;
  session.NoSerial = false;
  // The speed class a local logon has, for the download estimate, where the drop
  // file gave no speed.
  if (session.RateCode == 0) session.RateCode = -6;
}

std::string CallerLineName(const Door& door) {
  const platform::CallerLines* lines = door.equipment.lines;
  if (lines == nullptr || !lines->Choice(door.session.PortNumber).named()) return door.config.ComPort;
  return lines->Name(door.session.PortNumber);
}

std::string UnopenedLineText(const Door& door) {
  const platform::CallerLines* lines = door.equipment.lines;
  if (lines != nullptr && lines->SerialPortsRefused() &&
      lines->Choice(door.session.PortNumber).kind == platform::LineKind::kNone)
    return "no line to the caller";
  return "cannot open the caller's line " + CallerLineName(door);
}

void SettleCharset(Door& door) {
  platform::CallerLines* lines = door.equipment.lines;
  if (door.session.NoSerial || lines == nullptr) return;
  platform::Charset charset = lines->CharsetOf(door.session.PortNumber);
  bool utf8 =
      charset == platform::Charset::kUtf8 || (charset == platform::Charset::kAuto && door.session.ColourMode &&
                                              serial::CallerShowsUtf8(door.equipment.port, door.equipment.clock));
  door.equipment.port.SetUtf8(utf8);
  // A UTF-8 terminal is an xterm's kin, which takes FF for a line feed.
  door.session.AnsiClear = utf8 || lines->AnsiClearAsked();
}

}  // namespace vinta::session
