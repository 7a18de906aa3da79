// The option negotiation that both of the door's telnet ends share: toward its
// caller it is a server, toward a listed board a client, and each side of each
// option is settled the same way.
#pragma once

#include <cstdint>
#include <string>

namespace vinta::machine {

// One side of one option (RFC 1143 without its queue: each end asks once).
enum class TelnetOption : std::uint8_t { kNo, kYes, kAsked };

// IAC verb option.
std::string TelnetCommand(std::uint8_t verb, std::uint8_t option);

// The other side asks for (agreed) or refuses an option that this end wants or
// not; the answer owed, with yes and no the verbs for this side, goes to replies.
// An answer to this end's own question, or a repeat of what is already in force,
// gets no reply: that is what keeps two telnet programs from answering each other
// for ever.
void AnswerTelnetOption(TelnetOption& state, bool wanted, bool agreed, std::uint8_t yes, std::uint8_t no,
                        std::uint8_t option, std::string& replies);

}  // namespace vinta::machine
