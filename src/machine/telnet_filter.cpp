#include "machine/telnet_filter.h"

#include "machine/telnet_option.h"

namespace vinta::machine {
namespace {

using namespace telnet;

bool WeDo(std::uint8_t option) { return option == kEcho || option == kSuppressGoAhead || option == kBinary; }
bool HeMayDo(std::uint8_t option) { return option == kSuppressGoAhead || option == kBinary; }

}  // namespace

// Copied whole between the 255s.
void AppendTelnetEscaped(std::string& out, std::string_view bytes) {
  for (std::size_t iac = bytes.find(static_cast<char>(kIac)); iac != std::string_view::npos;
       iac = bytes.find(static_cast<char>(kIac))) {
    out.append(bytes.substr(0, iac + 1));
    out += static_cast<char>(kIac);
    bytes.remove_prefix(iac + 1);
  }
  out.append(bytes);
}

std::string TelnetFilter::Opening() {
  std::string offers;
  for (std::uint8_t option : {kEcho, kSuppressGoAhead, kBinary}) {
    ours_[option] = TelnetOption::kAsked;
    offers += TelnetCommand(kWill, option);
  }
  for (std::uint8_t option : {kSuppressGoAhead, kBinary}) {
    his_[option] = TelnetOption::kAsked;
    offers += TelnetCommand(kDo, option);
  }
  return offers;
}

void TelnetFilter::Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, std::string& replies) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t byte = bytes[i];
    switch (state_) {
      case State::kData:
        if (byte == kIac) {
          state_ = State::kCommand;
        } else {
          TakeData(byte, data);
        }
        break;
      case State::kCommand: TakeCommand(byte, data); break;
      case State::kOption:
        Negotiate(byte, replies);
        state_ = State::kData;
        break;
      case State::kSubnegotiation:
        if (byte == kIac) state_ = State::kSubnegotiationCommand;
        break;
      case State::kSubnegotiationCommand:
        // IAC SE ends it; IAC IAC is a 255 of its content, which the door never asked for.
        state_ = byte == kSe ? State::kData : State::kSubnegotiation;
        break;
    }
  }
}

void TelnetFilter::TakeData(std::uint8_t byte, std::string& data) {
  bool follows_cr = after_cr_;
  after_cr_ = byte == '\r';
  if (follows_cr) {
    if (byte == '\0' && (newlines_ == Newlines::kEnter || !ClientSendsBinary())) return;
    if (byte == '\n' && newlines_ == Newlines::kEnter) return;
  }
  data += static_cast<char>(byte);
}

void TelnetFilter::TakeCommand(std::uint8_t byte, std::string& data) {
  state_ = State::kData;
  if (byte == kIac) {
    TakeData(byte, data);
  } else if (byte == kSb) {
    state_ = State::kSubnegotiation;
  } else if (byte >= kWill) {
    verb_ = byte;
    state_ = State::kOption;
  }
  // Any other command (NOP, GA, AYT, IP, BRK, ...) means nothing to a door.
}

void TelnetFilter::Negotiate(std::uint8_t option, std::string& replies) {
  switch (verb_) {
    case kDo: AnswerTelnetOption(ours_[option], WeDo(option), true, kWill, kWont, option, replies); break;
    case kDont: AnswerTelnetOption(ours_[option], WeDo(option), false, kWill, kWont, option, replies); break;
    case kWill: AnswerTelnetOption(his_[option], HeMayDo(option), true, kDo, kDont, option, replies); break;
    case kWont: AnswerTelnetOption(his_[option], HeMayDo(option), false, kDo, kDont, option, replies); break;
  }
}

}  // namespace vinta::machine
