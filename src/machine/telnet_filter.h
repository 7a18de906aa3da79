// The telnet protocol of a socket line, without any I/O: the client's commands and
// option negotiation taken out of its bytes, and the door's bytes escaped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/telnet_option.h"

namespace vinta::machine {

namespace telnet {
constexpr std::uint8_t kIac = 255;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kDo = 253;
constexpr std::uint8_t kWont = 252;
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kSb = 250;
constexpr std::uint8_t kSe = 240;
constexpr std::uint8_t kBinary = 0;
constexpr std::uint8_t kEcho = 1;
constexpr std::uint8_t kSuppressGoAhead = 3;
}  // namespace telnet

// Appends bytes for the client with every 255 doubled (IAC IAC), as telnet requires.
void AppendTelnetEscaped(std::string& out, std::string_view bytes);

// The door's side of a telnet connection. It offers to echo and to suppress go-ahead
// (so the client sends each key as it is typed and shows nothing itself) and binary
// in both directions (8-bit bytes pass unchanged); every other option either side
// proposes is refused. Commands and subnegotiations never reach the data.
class TelnetFilter {
 public:
  // How the client's line ends are given to the door.
  enum class Newlines {
    kEnter,   // the caller at a prompt: CR LF and CR NUL are one Enter (CR)
    kStream,  // a transfer program's stream: only the NVT's CR NUL becomes CR, and
              // not once the client sends binary
  };

  // The door's opening offers; they are sent once, when the connection starts.
  std::string Opening();
  // Takes bytes from the client, in pieces of any size (a command may be split
  // anywhere). Appends the caller's data to data and the answers owed to the client
  // to replies, which must go out before anything else is sent.
  void Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, std::string& replies);
  void SetNewlines(Newlines newlines) { newlines_ = newlines; }
  // The client agreed to send binary.
  bool ClientSendsBinary() const { return his_[telnet::kBinary] == TelnetOption::kYes; }

 private:
  // Where Feed is in the client's byte stream.
  enum class State { kData, kCommand, kOption, kSubnegotiation, kSubnegotiationCommand };

  void TakeData(std::uint8_t byte, std::string& data);
  void TakeCommand(std::uint8_t byte, std::string& data);
  void Negotiate(std::uint8_t option, std::string& replies);

  State state_ = State::kData;
  std::uint8_t verb_ = 0;
  bool after_cr_ = false;
  Newlines newlines_ = Newlines::kEnter;
  std::array<TelnetOption, 256> ours_{};  // the door does the option
  std::array<TelnetOption, 256> his_{};   // the client does the option
};

}  // namespace vinta::machine
