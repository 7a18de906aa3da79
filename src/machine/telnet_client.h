// The door as a telnet client toward a listed board, without any I/O: the board's
// commands and option negotiation taken out of its bytes, the answers it is owed,
// and the caller's keys escaped for it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/telnet_option.h"

namespace vinta::machine {

namespace telnet {
constexpr std::uint8_t kTerminalType = 24;
constexpr std::uint8_t kWindowSize = 31;
constexpr std::uint8_t kIs = 0;
constexpr std::uint8_t kSend = 1;
}  // namespace telnet

// A board's telnet server asks what the terminal is and how large, and offers to
// echo: the door answers for the caller's terminal (ANSI, the window's size),
// accepts binary both ways, suppress go-ahead and the board's echo, and refuses
// every other option. Commands never reach the caller's data; a subnegotiation
// longer than any the door asks for is dropped whole, never stored.
class TelnetClient {
 public:
  // The longest subnegotiation kept: a terminal-type request needs two bytes.
  static constexpr std::size_t kLongestSubnegotiation = 64;

  // The window the caller's terminal shows, as the board is told it.
  TelnetClient(int columns, int rows) : columns_(columns), rows_(rows) {}

  // Takes bytes from the board, in pieces of any size (a command may be split
  // anywhere). Appends the board's data to data and the answers owed to it to
  // replies, which must go out before the caller's next keys.
  void Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, std::string& replies);
  // The caller's keys as the board must get them: 255 doubled, and a CR that ends
  // a line followed by NUL unless the door sends binary.
  void AppendKeys(std::string& out, std::string_view keys) const;

 private:
  enum class State { kData, kCommand, kOption, kSubnegotiation, kSubnegotiationCommand };

  // One byte outside a run of data: a command's, or the 255 that begins one.
  void Step(std::uint8_t byte, std::string& data, std::string& replies);
  void TakeCommand(std::uint8_t byte, std::string& data);
  void Negotiate(std::uint8_t option, std::string& replies);
  void TakeSubnegotiationByte(std::uint8_t byte);
  void EndSubnegotiation(std::string& replies);
  std::string WindowSize() const;

  int columns_;
  int rows_;
  State state_ = State::kData;
  std::uint8_t verb_ = 0;
  std::string subnegotiation_;
  bool subnegotiation_too_long_ = false;
  std::array<TelnetOption, 256> ours_{};  // the door does the option
  std::array<TelnetOption, 256> his_{};   // the board does the option
};

}  // namespace vinta::machine
