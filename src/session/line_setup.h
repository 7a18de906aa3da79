// What the caller's line decides at start-up, beyond opening it.
#pragma once

#include "session/door_session.h"
#include "session/equipment.h"
#include "session/node_config.h"

namespace vinta::platform {
class CallerLines;
}

namespace vinta::session {

// Makes the telnet socket that the board handed down (DOOR32.SYS comm type 2, its
// descriptor) the caller's line, unless VINTA_LINE names another. Before the port opens.
void UseInheritedSocket(platform::CallerLines* lines, int descriptor);

// No serial port may be the caller's line (the drop file says he is on telnet, with
// no socket to hand over): unless VINTA_LINE names a line the port has none, and
// the start fails with why. Before the port opens.
void RefuseSerialPorts(platform::CallerLines* lines, const std::string& why);

// A line named by VINTA_LINE or the board's socket is the caller's line, whatever the
// drop file says: a local logon there only means that the caller is the sysop, who is
// on that line and not at a keyboard of ours (he keeps a local logon's speed class).
// Without a named line the drop file's local logon means no line, as it always did.
void KeepCallerOnNamedLine(platform::CallerLines* lines, DoorSession& session);

// The caller's line as a failure to open it names it: the line that VINTA_LINE or the
// board's socket names, else the node's COM port.
std::string CallerLineName(const platform::CallerLines* lines, const DoorSession& session, const NodeConfig& config);

// What the sysop is told of a caller's line that did not open: "cannot open the
// caller's line" and its name, or, when the drop file left the caller on no line at
// all (a telnet caller without a socket, and none named), that none was there.
std::string UnopenedLineText(const platform::CallerLines* lines, const DoorSession& session, const NodeConfig& config);

// Decides whether the caller's terminal gets UTF-8 (VINTA_CHARSET, and under auto the
// terminal's answer); asks only a caller who takes ANSI colour. Once the port is open.
// A UTF-8 terminal, and every one under VINTA_CLEAR=ansi, is cleared with ANSI too.
void SettleCharset(Equipment& equipment, DoorSession& session);

}  // namespace vinta::session
