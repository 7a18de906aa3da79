// Which line the caller is on: a serial device, the process's standard input/output,
// a telnet socket (on standard input/output or inherited from the board) or a TCP
// connection to a port of the board.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_identity.h"
#include "platform/inherited_socket.h"
#include "platform/line.h"
#include "platform/shell_command.h"

namespace vinta::platform {

class SocketConnection;

// Reads one environment variable: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The environment of this process.
EnvironmentLookup ProcessEnvironment();

// The kinds of line.
enum class LineKind {
  kNone,          // the port has no line (reason says why)
  kDevice,        // a serial device or pty
  kStdio,         // standard input/output, a byte stream
  kTelnetStdio,   // a telnet socket on standard input/output (inetd, systemd)
  kTelnetSocket,  // a telnet socket inherited from the board (DOOR32.SYS)
  kTcp,           // a connection the door makes to host:port, a byte stream
};

// Where the line of a port is. VINTA_LINE names the line: stdio, telnet, tcp:PORT (on
// 127.0.0.1) or tcp:HOST:PORT. Otherwise an inherited telnet socket (descriptor >= 0)
// is the line; otherwise ports 1-4 are VINTA_COM1..VINTA_COM4 when set and not empty,
// else /dev/ttyS0../dev/ttyS3. Any other port has no line.
struct LineChoice {
  LineKind kind = LineKind::kNone;
  std::string device;   // kDevice
  std::string host;     // kTcp
  std::string port;     // kTcp
  int descriptor = -1;  // kTelnetSocket
  std::string reason;   // kNone: why there is no line
  // The line was named (by VINTA_LINE or the board's socket) rather than found from the port.
  bool named() const { return kind != LineKind::kDevice && kind != LineKind::kNone; }
  // The caller is on this process's standard input and output.
  bool on_standard_streams() const { return kind == LineKind::kStdio || kind == LineKind::kTelnetStdio; }
};
// serial_refused: why no serial port may be the line (a drop file that says the
// caller is on telnet); a port then has no line, for that reason.
LineChoice ChooseCallerLine(int port, const EnvironmentLookup& environment, int socket_descriptor = -1,
                            const std::string& serial_refused = "");

// Why VINTA_LINE's value names no line: "" for the lines above and for none (unset or
// empty), else why not.
std::string LineSettingProblem(const EnvironmentLookup& environment);

// The devices that a chosen line is: standard input and output, an inherited
// socket, or the device named (through any symlinks); none for no line and for a
// connection not yet made.
std::vector<DeviceIdentity> LineDevices(const LineChoice& choice);

// How the caller's terminal shows characters.
enum class Charset { kCp437, kUtf8, kAuto };

// VINTA_CHARSET: cp437, utf8 or auto; unset (or another value): auto on standard
// input/output and sockets, cp437 on a serial device, whose byte stream stays as it was.
Charset ChooseCharset(const LineChoice& line, const EnvironmentLookup& environment);

// VINTA_CLEAR=ansi: the callers' terminals clear only on ANSI's erase, whatever
// their character set.
bool AnsiClearAsked(const EnvironmentLookup& environment);

// The caller's line for the whole session: opened at start-up, given back and opened
// again around each transfer. A socket connection is made (or taken over) once.
class CallerLines {
 public:
  // starting: the descriptors the program was started with, of which the board's
  // socket must be one.
  explicit CallerLines(EnvironmentLookup environment, StartingDescriptors starting = StartingDescriptors::Now());
  ~CallerLines();
  CallerLines(const CallerLines&) = delete;
  CallerLines& operator=(const CallerLines&) = delete;

  // Makes a telnet socket that the board handed down (DOOR32.SYS comm type 2) the
  // caller's line, unless VINTA_LINE names one. Its open fails unless the descriptor
  // is a connected stream socket that the program was started with.
  void UseInheritedSocket(int descriptor) { socket_descriptor_ = descriptor; }
  // No serial port is the caller's line, for the reason given (the drop file says the
  // caller is on telnet, and passes no socket): unless a line is named, there is none.
  void RefuseSerialPorts(std::string why) { serial_refused_ = std::move(why); }
  bool SerialPortsRefused() const { return !serial_refused_.empty(); }
  // The line of a port, as ChooseCallerLine finds it now.
  LineChoice Choice(int port) const;
  // The line of a port as the sysop reads it: "local" (port 0), "stdio", "telnet",
  // "telnet socket", "tcp HOST:PORT", "COM1 /dev/ttyS0".
  std::string Name(int port) const;
  // Who the caller is on the network, for the sysop's diagnostics: the peer of the
  // telnet socket or of standard input, else REMOTE_ADDR or REMOTE_HOST as an
  // inetd-style server sets them; "" when none of them tells.
  std::string CallerAddress() const;
  // The character set setting for the line of a port (ChooseCharset).
  Charset CharsetOf(int port) const { return ChooseCharset(Choice(port), environment_); }
  // The clearing setting (AnsiClearAsked).
  bool AnsiClearAsked() const { return platform::AnsiClearAsked(environment_); }
  // Opens the line of a port; nullptr with a reason when there is none or it cannot be used.
  std::unique_ptr<Line> Open(int port, std::string& reason);
  // Runs a transfer program on the line last opened and given back: on a socket through
  // the relay, which waits at most stall_seconds for a caller who takes none of the
  // program's output; otherwise on device (the device's name, empty for standard
  // input/output), which the program writes itself. It runs as owner says
  // (RunShellCommand).
  CommandOutcome RunProgram(const std::string& command, const std::string& device, double stall_seconds,
                            const BoardOwner& owner);

 private:
  std::unique_ptr<Line> OpenSocket(const LineChoice& choice, std::string& reason);

  EnvironmentLookup environment_;
  StartingDescriptors starting_;
  int socket_descriptor_ = -1;
  std::string serial_refused_;
  std::shared_ptr<SocketConnection> connection_;
};

// Where the sysop's screen goes: VINTA_LOCAL when set; otherwise, for a door whose
// caller is on standard input/output or a socket (VINTA_LINE stdio, telnet or
// tcp:...), none, as the terminal it was started from belongs to the board;
// otherwise nothing chosen, which means the controlling terminal (always so for
// local maintenance, which is the sysop's own).
std::optional<std::string> LocalScreenSetting(const EnvironmentLookup& environment, bool maintenance);

}  // namespace vinta::platform
