#include "machine/telnet_client.h"

#include <algorithm>

#include "machine/telnet_filter.h"

namespace vinta::machine {
namespace {

using namespace telnet;

bool WeDo(std::uint8_t option) {
  return option == kBinary || option == kSuppressGoAhead || option == kTerminalType || option == kWindowSize;
}
// The board's echo is what the caller sees of his keys: the door told his own
// terminal not to echo.
bool HeMayDo(std::uint8_t option) { return option == kBinary || option == kSuppressGoAhead || option == kEcho; }

std::string Subnegotiation(std::uint8_t option, std::string_view content) {
  std::string bytes = {static_cast<char>(kIac), static_cast<char>(kSb), static_cast<char>(option)};
  AppendTelnetEscaped(bytes, content);
  return bytes + std::string{static_cast<char>(kIac), static_cast<char>(kSe)};
}

}  // namespace

// The data between commands is copied whole, up to the next 255.
void TelnetClient::Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, std::string& replies) {
  for (std::size_t i = 0; i < count;) {
    const std::string_view rest(reinterpret_cast<const char*>(bytes + i), count - i);
    const std::size_t run = state_ == State::kData ? std::min(rest.find(static_cast<char>(kIac)), rest.size()) : 0;
    data.append(rest.substr(0, run));
    i += run;
    if (i < count) Step(bytes[i++], data, replies);
  }
}

void TelnetClient::Step(std::uint8_t byte, std::string& data, std::string& replies) {
  switch (state_) {
    case State::kData:  // the 255 that ends a run of data
      state_ = State::kCommand;
      break;
    case State::kCommand: TakeCommand(byte, data); break;
    case State::kOption:
      Negotiate(byte, replies);
      state_ = State::kData;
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
        EndSubnegotiation(replies);
      } else {
        // IAC IAC is a 255 of the content; any other command inside is a broken one.
        TakeSubnegotiationByte(byte);
        state_ = State::kSubnegotiation;
      }
      break;
  }
}

void TelnetClient::AppendKeys(std::string& out, std::string_view keys) const {
  const bool binary = ours_[kBinary] == TelnetOption::kYes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char key = keys[i];
    out += key;
    if (static_cast<std::uint8_t>(key) == kIac) out += key;
    const bool line_feed_follows = i + 1 < keys.size() && keys[i + 1] == '\n';
    if (key == '\r' && !binary && !line_feed_follows) out += '\0';
  }
}

void TelnetClient::TakeCommand(std::uint8_t byte, std::string& data) {
  state_ = State::kData;
  if (byte == kIac) {
    data += static_cast<char>(byte);
  } else if (byte == kSb) {
    subnegotiation_.clear();
    subnegotiation_too_long_ = false;
    state_ = State::kSubnegotiation;
  } else if (byte >= kWill) {
    verb_ = byte;
    state_ = State::kOption;
  }
  // Any other command (NOP, GA, DM, ...) means nothing to the caller's screen.
}

void TelnetClient::Negotiate(std::uint8_t option, std::string& replies) {
  const bool was_saying_size = ours_[kWindowSize] == TelnetOption::kYes;
  switch (verb_) {
    case kDo: AnswerTelnetOption(ours_[option], WeDo(option), true, kWill, kWont, option, replies); break;
    case kDont: AnswerTelnetOption(ours_[option], WeDo(option), false, kWill, kWont, option, replies); break;
    case kWill: AnswerTelnetOption(his_[option], HeMayDo(option), true, kDo, kDont, option, replies); break;
    case kWont: AnswerTelnetOption(his_[option], HeMayDo(option), false, kDo, kDont, option, replies); break;
  }
  // The size follows the agreement to tell it, unasked.
  if (!was_saying_size && ours_[kWindowSize] == TelnetOption::kYes) replies += WindowSize();
}

void TelnetClient::TakeSubnegotiationByte(std::uint8_t byte) {
  if (subnegotiation_.size() >= kLongestSubnegotiation) {
    subnegotiation_too_long_ = true;
    return;
  }
  subnegotiation_ += static_cast<char>(byte);
}

void TelnetClient::EndSubnegotiation(std::string& replies) {
  state_ = State::kData;
  const bool asks_terminal_type = !subnegotiation_too_long_ && subnegotiation_.size() == 2 &&
                                  static_cast<std::uint8_t>(subnegotiation_[0]) == kTerminalType &&
                                  subnegotiation_[1] == static_cast<char>(kSend);
  if (asks_terminal_type && ours_[kTerminalType] == TelnetOption::kYes)
    replies += Subnegotiation(kTerminalType, std::string(1, static_cast<char>(kIs)) + "ANSI");
  subnegotiation_.clear();
}

std::string TelnetClient::WindowSize() const {
  const std::string size = {static_cast<char>(columns_ >> 8), static_cast<char>(columns_ & 0xff),
                            static_cast<char>(rows_ >> 8), static_cast<char>(rows_ & 0xff)};
  return Subnegotiation(kWindowSize, size);
}

}  // namespace vinta::machine
