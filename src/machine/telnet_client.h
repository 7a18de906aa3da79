// The door as a telnet client toward a listed board, without any I/O: the board's
// commands and option negotiation taken out of its bytes, the answers it is owed,
// and the caller's keys escaped for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/telnet_negotiation.h"
#include "machine/telnet_parser.h"

namespace vinta::machine {

// A board's telnet server asks what the terminal is and how large, and offers to
// echo: the door answers for the caller's terminal (ANSI, the window's size),
// accepts binary both ways, suppress go-ahead and the board's echo, and refuses
// every other option. Commands never reach the caller's data.
class TelnetClient {
 public:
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
  // What the parser finds, for one Feed.
  class Events;

  void Negotiate(std::uint8_t verb, std::uint8_t option, std::string& replies);
  void Subnegotiate(std::string_view content, std::string& replies) const;
  std::string WindowSize() const;

  int columns_;
  int rows_;
  TelnetParser parser_;
  TelnetNegotiation negotiation_{TelnetPeer::kBoard};
};

}  // namespace vinta::machine
