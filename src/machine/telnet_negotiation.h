// Where each option stands on one telnet connection, and the answers the other end
// is owed, settled the same way by both of the door's ends from the option table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/telnet_option.h"

namespace vinta::machine {

// One side of one option (RFC 1143 without its queue: each end asks once).
enum class TelnetOption : std::uint8_t { kNo, kYes, kAsked };

// IAC verb option.
std::string TelnetCommand(std::uint8_t verb, std::uint8_t option);

class TelnetNegotiation {
 public:
  explicit TelnetNegotiation(TelnetPeer peer) : peer_(peer) {}

  // Offers every option this end does and asks for every one it lets the other end
  // do, in the table's order, all offers first: the commands to send.
  std::string AskForAccepted();
  // The other end's WILL, WONT, DO or DONT of option; the answer owed goes to
  // replies. An answer to this end's own question, or a repeat of what is already in
  // force, gets no reply: that is what keeps two telnet programs from answering each
  // other for ever.
  void Answer(std::uint8_t verb, std::uint8_t option, std::string& replies);
  bool OursOn(std::uint8_t option) const { return ours_[option] == TelnetOption::kYes; }
  bool TheirsOn(std::uint8_t option) const { return theirs_[option] == TelnetOption::kYes; }

 private:
  TelnetPeer peer_;
  std::array<TelnetOption, 256> ours_{};    // the door does the option
  std::array<TelnetOption, 256> theirs_{};  // the other end does the option
};

}  // namespace vinta::machine
