/*
 * A state machine cuts the stream into events, and a small escaping function does the reverse for
 * outgoing bytes. Feed hands over runs of data straight from its input and gives every other byte
 * to Step. The state, the verb and the collected content last between calls, so a split command
 * resumes where the previous piece stopped.
 */
#include "machine/telnet_parser.h"

#include <algorithm>

#include "machine/telnet_option.h"

namespace vinta::machine {
namespace {

using namespace telnet;

constexpr char kIacChar = static_cast<char>(kIac);

}  // namespace

// Copied whole between the 255s.
void AppendTelnetEscaped(std::string& out, std::string_view bytes) {
  for (std::size_t iac = bytes.find(kIacChar); iac != std::string_view::npos; iac = bytes.find(kIacChar)) {
    // Copies up to and including the 255, and its twin follows. Dropping both the run and the 255
    // from bytes keeps the next search from finding it again: 1 255 2 becomes 1 255 255 2.
    out.append(bytes.substr(0, iac + 1));
    out += kIacChar;
    bytes.remove_prefix(iac + 1);
  }
  out.append(bytes);
}

// The data between commands is given whole, up to the next 255.
void TelnetParser::Feed(std::string_view bytes, TelnetEvents& events) {
  while (!bytes.empty()) {
    // With no 255 left, find gives npos and min turns it into the rest of the piece. Outside kData
    // the run is 0, so the byte goes to Step.
    const std::size_t run = state_ == State::kData ? std::min(bytes.find(kIacChar), bytes.size()) : 0;
    if (run > 0) events.Data(bytes.substr(0, run));
    bytes.remove_prefix(run);
    if (bytes.empty()) return;
    Step(static_cast<std::uint8_t>(bytes.front()), events);
    bytes.remove_prefix(1);
  }
}

void TelnetParser::Step(std::uint8_t byte, TelnetEvents& events) {
  switch (state_) {
    case State::kData:  // the 255 that ends a run of data
      state_ = State::kCommand;
      break;
    case State::kCommand: TakeCommand(byte, events); break;
    case State::kOption:
      state_ = State::kData;
      events.Negotiation(verb_, byte);
      break;
    case State::kSubnegotiation:
      if (byte == kIac) {
        state_ = State::kSubnegotiationCommand;
      } else {
        TakeSubnegotiationByte(byte);
      }
      break;
    case State::kSubnegotiationCommand:
      if (byte == kSe) {
        EndSubnegotiation(events);
      } else {
        // IAC IAC is a 255 of the content; any other command inside is a broken one.
        TakeSubnegotiationByte(byte);
        state_ = State::kSubnegotiation;
      }
      break;
  }
}

void TelnetParser::TakeCommand(std::uint8_t byte, TelnetEvents& events) {
  state_ = State::kData;
  if (byte == kIac) {
    events.Data(std::string_view(&kIacChar, 1));
  } else if (byte == kSb) {
    subnegotiation_.clear();
    subnegotiation_too_long_ = false;
    state_ = State::kSubnegotiation;
  } else if (byte >= kWill) {
    // With 255 handled above, only 251 to 254 get here, the four verbs that carry an option. Lower
    // codes other than SB leave the state at kData and so are passed over.
    verb_ = byte;
    state_ = State::kOption;
  }
}

void TelnetParser::TakeSubnegotiationByte(std::uint8_t byte) {
  // The 64th byte is still stored and the 65th sets the flag. Later bytes are discarded, but the
  // state machine keeps reading them to find the closing IAC SE.
  if (subnegotiation_.size() >= kLongestSubnegotiation) {
    subnegotiation_too_long_ = true;
    return;
  }
  subnegotiation_ += static_cast<char>(byte);
}

void TelnetParser::EndSubnegotiation(TelnetEvents& events) {
  state_ = State::kData;
  // The view points into the parser's own buffer, which is cleared right after, so a reader must
  // copy what it wants to keep.
  if (!subnegotiation_too_long_) events.Subnegotiation(subnegotiation_);
  subnegotiation_.clear();
}

}  // namespace vinta::machine
