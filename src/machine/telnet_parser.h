// The telnet byte stream, without any I/O, read the same for the door's caller and
// for a listed board: what it holds is given to its reader as events, whatever the
// pieces it arrives in, and the door's own bytes are escaped for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vinta::machine {

// Appends bytes for the other end with every 255 doubled (IAC IAC), as telnet requires.
void AppendTelnetEscaped(std::string& out, std::string_view bytes);

// What a reader of the stream is told, in the order of the stream.
class TelnetEvents {
 public:
  // Data bytes: a run between commands, or the 255 of an IAC IAC alone.
  virtual void Data(std::string_view run) = 0;
  // IAC WILL, WONT, DO or DONT, and its option.
  virtual void Negotiation(std::uint8_t verb, std::uint8_t option) = 0;
  // What came between IAC SB and IAC SE, its option first and its 255s single.
  virtual void Subnegotiation(std::string_view content) = 0;

 protected:
  ~TelnetEvents() = default;
};

// Commands without an option (NOP, GA, AYT, DM ...) mean nothing to either end and
// are passed over. A subnegotiation longer than any the door reads is dropped
// whole, never stored.
class TelnetParser {
 public:
  // The longest subnegotiation kept: a terminal-type request needs two bytes.
  static constexpr std::size_t kLongestSubnegotiation = 64;

  // Takes the next bytes of the stream (a command may be split anywhere).
  void Feed(std::string_view bytes, TelnetEvents& events);

 private:
  enum class State { kData, kCommand, kOption, kSubnegotiation, kSubnegotiationCommand };

  // One byte outside a run of data: a command's, or the 255 that begins one.
  void Step(std::uint8_t byte, TelnetEvents& events);
  void TakeCommand(std::uint8_t byte, TelnetEvents& events);
  void TakeSubnegotiationByte(std::uint8_t byte);
  void EndSubnegotiation(TelnetEvents& events);

  State state_ = State::kData;
  std::uint8_t verb_ = 0;
  std::string subnegotiation_;
  bool subnegotiation_too_long_ = false;
};

}  // namespace vinta::machine
