// The caller's telnet client, for tests of the door on a telnet socket: what the
// door sends with the telnet commands taken out, and a ZMODEM receiver behind it.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "support/socket_peer.h"

namespace vinta::testing {

// Telnet's command and option bytes, as the tests type them and look for them.
namespace telnet_bytes {
constexpr char kIac = '\xff', kDont = '\xfe', kDo = '\xfd', kWill = '\xfb', kSb = '\xfa', kSe = '\xf0';
constexpr char kBinary = 0, kEcho = 1, kSuppressGoAhead = 3, kTerminalType = 24, kWindowSize = 31;
}  // namespace telnet_bytes

// IAC, the verb and the option.
inline std::string Iac(char verb, char option) { return {telnet_bytes::kIac, verb, option}; }

// The client's side of telnet: commands taken out of what the door sends, IAC IAC as 255.
class ClientDecoder {
 public:
  std::string Decode(std::string_view bytes);

 private:
  enum { kData, kCommand, kOption, kSub, kSubCommand } state_ = kData;
};

// Bytes for the door with every 255 doubled.
std::string TelnetEscaped(std::string_view bytes);

// What came of a receiver behind the client.
inline constexpr int kReceiverLate = -1;     // it had not ended in time
inline constexpr int kReceiverKilled = -2;   // a signal ended it
inline constexpr int kStoppedReading = -3;   // the client stopped reading, as asked

// What the line between the door and the receiver does to the bytes each way.
struct LineBetween {
  std::function<std::string(std::string_view)> to_receiver;
  std::function<std::string(std::string_view)> to_door;
};

// Runs rz in directory behind the client until it ends, the bytes going through the
// line. Once stop_after bytes have come from the door the client stops reading for
// good (rz is ended). rz's exit code, or one of the above.
int ReceiveWithRzThrough(SocketPeer& client, const std::string& directory, double timeout_seconds,
                         const LineBetween& line, std::size_t stop_after = std::numeric_limits<std::size_t>::max());

// The same behind a telnet client: the door's bytes unescaped into rz, its bytes
// escaped back.
int ReceiveWithRz(SocketPeer& client, const std::string& directory, double timeout_seconds,
                  std::size_t stop_after = std::numeric_limits<std::size_t>::max());

// The listed board's side of a download: sz sends the file at path behind the
// board's telnet server, the door's bytes unescaped into sz and its bytes
// escaped back; sz's exit code, or kReceiverLate or kReceiverKilled.
int SendWithSz(SocketPeer& board, const std::string& path, double timeout_seconds);

}  // namespace vinta::testing
