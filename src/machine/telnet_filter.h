// The door's side of the caller's telnet line, without any I/O: the client's
// commands and option negotiation taken out of its bytes, and its line ends given
// to the door as the door reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/telnet_negotiation.h"
#include "machine/telnet_parser.h"

namespace vinta::machine {

// It offers to echo and to suppress go-ahead (so the client sends each key as it is
// typed and shows nothing itself) and binary in both directions (8-bit bytes pass
// unchanged); every other option either side proposes is refused. Commands and
// subnegotiations never reach the data.
class TelnetFilter {
 public:
  // How the client's line ends are given to the door.
  enum class Newlines {
    kEnter,   // the caller at a prompt: CR LF and CR NUL are one Enter (CR)
    kStream,  // a transfer program's stream: only the NVT's CR NUL becomes CR, and
              // not once the client sends binary
  };

  // The door's opening offers; they are sent once, when the connection starts.
  std::string Opening() { return negotiation_.AskForAccepted(); }
  // Takes bytes from the client, in pieces of any size (a command may be split
  // anywhere). Appends the caller's data to data and the answers owed to the client
  // to replies, which must go out before anything else is sent.
  void Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, std::string& replies);
  void SetNewlines(Newlines newlines) { newlines_ = newlines; }
  // The client agreed to send binary.
  bool ClientSendsBinary() const { return negotiation_.TheirsOn(telnet::kBinary); }

 private:
  // What the parser finds, for one Feed.
  class Events;

  void TakeData(char byte, std::string& data);

  TelnetParser parser_;
  TelnetNegotiation negotiation_{TelnetPeer::kCaller};
  bool after_cr_ = false;
  Newlines newlines_ = Newlines::kEnter;
};

}  // namespace vinta::machine
