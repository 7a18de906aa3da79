/*
 * Decides which line the caller is on, opens it and runs transfer programs on it. CallerLines
 * works the choice out again at each call from the environment, the inherited socket and the
 * serial refusal, so UseInheritedSocket and RefuseSerialPorts must come before Open. The first
 * successful open of a socket line stores a connection that later opens and RunProgram share,
 * while serial and stdio lines are opened anew each time. A choice of kind kNone carries its
 * reason to whoever asked.
 */
#include "platform/caller_line.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/peer_address.h"
#include "platform/shell_command.h"
#include "platform/socket_line.h"
#include "platform/stdio_line.h"
#include "platform/transfer_relay.h"
#include "platform/tty_line.h"

namespace vinta::platform {
namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

bool IsPortNumber(const std::string& text) {
  // Five digits at most keep atoi within an int; the range test below then turns away 0 and 65536.
  if (text.empty() || text.size() > 5) return false;
  for (char digit : text)
    if (digit < '0' || digit > '9') return false;
  int number = std::atoi(text.c_str());
  return number >= 1 && number <= 65535;
}

// tcp:PORT or tcp:HOST:PORT; the host may be an IPv6 address in brackets.
LineChoice TcpChoice(std::string_view address) {
  LineChoice choice;
  // Splits at the last colon, so an IPv6 host keeps its own: [::1]:2323 gives the host [::1],
  // whose brackets are then dropped, and the port 2323. With no colon the whole text is the port.
  std::size_t colon = address.rfind(':');
  std::string host = colon == std::string_view::npos ? "127.0.0.1" : std::string(address.substr(0, colon));
  std::string port(colon == std::string_view::npos ? address : address.substr(colon + 1));
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (!IsPortNumber(port) || host.empty()) {
    // The kind stays kNone, so a bad address gives no line at all and not some other line.
    choice.reason = "VINTA_LINE=tcp:" + std::string(address) + " names no port (tcp:PORT or tcp:HOST:PORT)";
    return choice;
  }
  choice.kind = LineKind::kTcp;
  choice.host = host;
  choice.port = port;
  return choice;
}

LineChoice DeviceChoice(int port, const EnvironmentLookup& environment) {
  LineChoice choice;
  std::string number = std::to_string(port);
  if (port < 1 || port > 4) {
    choice.reason = "COM" + number + " is not a serial port (COM1-COM4)";
    return choice;
  }
  std::string variable = "VINTA_COM" + number;
  const char* device = environment(variable.c_str());
  choice.kind = LineKind::kDevice;
  // An empty variable counts as unset. Device numbers start at 0, so COM2 without VINTA_COM2 is
  // /dev/ttyS1.
  choice.device = device != nullptr && device[0] != '\0' ? device : "/dev/ttyS" + std::to_string(port - 1);
  return choice;
}

}  // namespace

EnvironmentLookup ProcessEnvironment() {
  return [](const char* name) -> const char* { return std::getenv(name); };
}

LineChoice ChooseCallerLine(int port, const EnvironmentLookup& environment, int socket_descriptor,
                            const std::string& serial_refused) {
  const char* named = environment("VINTA_LINE");
  // A string_view must not be made from a null pointer, so an unset variable is read as empty.
  std::string_view line = named == nullptr ? "" : named;
  LineChoice choice;
  // The order is the precedence: a line named by VINTA_LINE, then the board's socket, then the
  // serial refusal, then the port. A value that names no line falls through as if unset;
  // LineSettingProblem is what reports it.
  if (line == "stdio") {
    choice.kind = LineKind::kStdio;
  } else if (line == "telnet") {
    choice.kind = LineKind::kTelnetStdio;
  } else if (line.starts_with("tcp:")) {
    choice = TcpChoice(line.substr(4));
  } else if (socket_descriptor >= 0) {
    choice.kind = LineKind::kTelnetSocket;
    choice.descriptor = socket_descriptor;
  } else if (!serial_refused.empty()) {
    choice.reason = serial_refused;
  } else {
    choice = DeviceChoice(port, environment);
  }
  return choice;
}

std::string LineSettingProblem(const EnvironmentLookup& environment) {
  const char* named = environment("VINTA_LINE");
  std::string_view line = named == nullptr ? "" : named;
  if (line.empty() || line == "stdio" || line == "telnet") return "";
  // The reason is empty when the address is well formed, which is the answer for no problem.
  if (line.starts_with("tcp:")) return TcpChoice(line.substr(4)).reason;
  return "VINTA_LINE=" + std::string(line) + " names no line (stdio, telnet, tcp:PORT or tcp:HOST:PORT)";
}

std::vector<DeviceIdentity> LineDevices(const LineChoice& choice) {
  std::vector<std::optional<DeviceIdentity>> found;
  switch (choice.kind) {
    case LineKind::kStdio:
    case LineKind::kTelnetStdio: found = {IdentityOfDescriptor(0), IdentityOfDescriptor(1)}; break;
    case LineKind::kTelnetSocket: found = {IdentityOfDescriptor(choice.descriptor)}; break;
    case LineKind::kDevice: found = {IdentityOfPath(choice.device)}; break;
    case LineKind::kTcp:
    case LineKind::kNone: break;
  }
  std::vector<DeviceIdentity> devices;
  // A descriptor or path whose identity could not be found is left out, so the result may be
  // shorter than the line's parts, or empty.
  for (const std::optional<DeviceIdentity>& device : found)
    if (device) devices.push_back(*device);
  return devices;
}

Charset ChooseCharset(const LineChoice& line, const EnvironmentLookup& environment) {
  const char* named = environment("VINTA_CHARSET");
  std::string_view setting = named == nullptr ? "" : named;
  if (setting == "cp437") return Charset::kCp437;
  if (setting == "utf8") return Charset::kUtf8;
  // Reached with auto, or with no usable setting. Only a serial device without auto goes on to
  // cp437; a port with no line gets kAuto.
  if (setting == "auto" || line.kind != LineKind::kDevice) return Charset::kAuto;
  return Charset::kCp437;
}

bool AnsiClearAsked(const EnvironmentLookup& environment) {
  const char* setting = environment("VINTA_CLEAR");
  return setting != nullptr && std::string_view(setting) == "ansi";
}

CallerLines::CallerLines(EnvironmentLookup environment, StartingDescriptors starting)
    : environment_(std::move(environment)), starting_(std::move(starting)) {}

CallerLines::~CallerLines() = default;

LineChoice CallerLines::Choice(int port) const {
  return ChooseCallerLine(port, environment_, socket_descriptor_, serial_refused_);
}

std::string CallerLines::Name(int port) const {
  // Tested before the choice is made, so port 0 reads as local even when VINTA_LINE names a line.
  if (port == 0) return "local";
  const LineChoice choice = Choice(port);
  switch (choice.kind) {
    case LineKind::kStdio: return "stdio";
    case LineKind::kTelnetStdio: return "telnet";
    case LineKind::kTelnetSocket: return "telnet socket";
    case LineKind::kTcp: return "tcp " + choice.host + ":" + choice.port;
    case LineKind::kDevice: return "COM" + std::to_string(port) + " " + choice.device;
    case LineKind::kNone: break;
  }
  return "COM" + std::to_string(port);
}

std::string CallerLines::CallerAddress() const {
  // Port 0 has no serial device, so this finds a line only if one was named or inherited.
  const LineChoice choice = Choice(0);
  const int socket = choice.kind == LineKind::kTelnetSocket ? choice.descriptor
                     : choice.on_standard_streams()         ? kStandardInput
                                                            : -1;
  if (std::string peer = PeerAddress(socket); !peer.empty()) return peer;
  // The first variable that is set and not empty wins, so REMOTE_ADDR goes before REMOTE_HOST.
  for (const char* variable : {"REMOTE_ADDR", "REMOTE_HOST"}) {
    const char* value = environment_(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

std::unique_ptr<Line> CallerLines::Open(int port, std::string& reason) {
  LineChoice choice = Choice(port);
  switch (choice.kind) {
    case LineKind::kNone: reason = choice.reason; return nullptr;
    case LineKind::kDevice: return OpenTtyLine(choice.device, reason);
    case LineKind::kStdio: return OpenStdioLine(reason);
    // The three kinds that share a kept connection: telnet on the standard streams, the inherited
    // socket and tcp.
    default: return OpenSocket(choice, reason);
  }
}

std::unique_ptr<Line> CallerLines::OpenSocket(const LineChoice& choice, std::string& reason) {
  // Once made, the connection is reused whatever choice says, so opening the line again after a
  // transfer does not dial again. A failed attempt leaves it null, and the next Open tries afresh.
  if (connection_ == nullptr) {
    switch (choice.kind) {
      case LineKind::kTelnetStdio:
        connection_ = std::make_shared<SocketConnection>(kStandardInput, kStandardOutput, true);
        break;
      case LineKind::kTelnetSocket:
        // Checked before the descriptor is wrapped, as the number comes from outside the program
        // and may not be a socket it was started with.
        reason = InheritedSocketProblem(choice.descriptor, starting_);
        if (!reason.empty()) return nullptr;
        connection_ = std::make_shared<SocketConnection>(choice.descriptor, choice.descriptor, true);
        break;
      default: {
        Descriptor connected = ConnectTcp(choice.host, choice.port, reason);
        if (!connected.valid()) return nullptr;
        // The number is taken before the descriptor is moved into the connection, which reads and
        // writes through it and from then on owns it.
        int socket_fd = connected.get();
        connection_ = std::make_shared<SocketConnection>(socket_fd, socket_fd, false, std::move(connected));
      }
    }
  }
  return OpenSocketLine(connection_);
}

CommandOutcome CallerLines::RunProgram(const std::string& command, const std::string& device, double stall_seconds,
                                       const BoardOwner& owner) {
  // A kept connection decides the route, so the line must have been opened first; device then
  // plays no part. Without one, stall_seconds is not used.
  if (connection_ != nullptr) return RunRelayedCommand(command, *connection_, stall_seconds, owner);
  return RunShellCommand(command, device, owner);
}

std::optional<std::string> LocalScreenSetting(const EnvironmentLookup& environment, bool maintenance) {
  // Returned as it stands once set, even when empty, and ahead of the maintenance test, so it
  // holds for maintenance too.
  if (const char* local = environment("VINTA_LOCAL")) return std::string(local);
  // A line that VINTA_LINE names is the board's: so is the terminal it started us on.
  if (!maintenance && ChooseCallerLine(0, environment).named()) return std::string("none");
  // Differs from "none": no choice was made, and the controlling terminal is used.
  return std::nullopt;
}

}  // namespace vinta::platform
