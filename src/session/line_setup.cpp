/*
 * Applies the rules that tie a session to the caller's line. The lines pointer may be null: the
 * steps then change nothing, and the texts fall back to the node's COM port. KeepCallerOnNamedLine
 * can clear NoSerial, so it has to run before SettleCharset, which does nothing while that flag is
 * set.
 */
#include "session/line_setup.h"

#include "platform/caller_line.h"
#include "serial/charset_probe.h"
#include "serial/serial_port.h"

namespace vinta::session {

void UseInheritedSocket(platform::CallerLines* lines, int descriptor) {
  if (lines != nullptr) lines->UseInheritedSocket(descriptor);
}

void RefuseSerialPorts(platform::CallerLines* lines, const std::string& why) {
  if (lines != nullptr) lines->RefuseSerialPorts(why);
}

void KeepCallerOnNamedLine(platform::CallerLines* lines, DoorSession& session) {
  if (session.LocalRun || lines == nullptr) return;
  if (!session.NoSerial || !lines->Choice(session.PortNumber).named()) return;
  session.NoSerial = false;
  // The speed class a local logon has, for the download estimate, where the drop
  // file gave no speed.
  if (session.RateCode == 0) session.RateCode = -6;
}

std::string CallerLineName(const platform::CallerLines* lines, const DoorSession& session, const NodeConfig& config) {
  if (lines == nullptr || !lines->Choice(session.PortNumber).named()) return config.ComPort;
  return lines->Name(session.PortNumber);
}

std::string UnopenedLineText(const platform::CallerLines* lines, const DoorSession& session, const NodeConfig& config) {
  // Both tests must hold: with serial ports refused but a line of another kind chosen, there is
  // still a line to name.
  if (lines != nullptr && lines->SerialPortsRefused() &&
      lines->Choice(session.PortNumber).kind == platform::LineKind::kNone)
    return "no line to the caller";
  return "cannot open the caller's line " + CallerLineName(lines, session, config);
}

void SettleCharset(Equipment& equipment, DoorSession& session) {
  platform::CallerLines* lines = equipment.lines;
  if (session.NoSerial || lines == nullptr) return;
  platform::Charset charset = lines->CharsetOf(session.PortNumber);
  // The tests short-circuit, so the terminal is asked only under kAuto with colour mode on; kUtf8
  // is taken at its word.
  bool utf8 = charset == platform::Charset::kUtf8 || (charset == platform::Charset::kAuto && session.ColourMode &&
                                                      serial::CallerShowsUtf8(equipment.port, equipment.clock));
  equipment.port.SetUtf8(utf8);
  // A UTF-8 terminal is an xterm's kin, which takes FF for a line feed.
  session.AnsiClear = utf8 || lines->AnsiClearAsked();
}

}  // namespace vinta::session
