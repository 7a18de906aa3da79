/*
 * Turns the client's raw bytes into the door's data: the parser splits them, negotiations go to
 * the option state, which appends the answers, and data passes byte by byte through the line-end
 * rule. The memory of a CR outlasts a call, so the CR and the byte after it may come in different
 * pieces.
 */
#include "machine/telnet_filter.h"

namespace vinta::machine {

class TelnetFilter::Events final : public TelnetEvents {
 public:
  Events(TelnetFilter& filter, std::string& data, std::string& replies)
      : filter_(filter), data_(data), replies_(replies) {}

  void Data(std::string_view run) override {
    for (char byte : run) filter_.TakeData(byte, data_);
  }
  void Negotiation(std::uint8_t verb, std::uint8_t option) override {
    filter_.negotiation_.Answer(verb, option, replies_);
  }
  // The door asks the client for none.
  void Subnegotiation(std::string_view /*content*/) override {}

 private:
  TelnetFilter& filter_;
  std::string& data_;
  std::string& replies_;
};

void TelnetFilter::Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, std::string& replies) {
  Events events(*this, data, replies);
  parser_.Feed(std::string_view(reinterpret_cast<const char*>(bytes), count), events);
}

// A command between a CR and what follows it is not there.
void TelnetFilter::TakeData(char byte, std::string& data) {
  bool follows_cr = after_cr_;
  // Updated before the returns below, so a dropped byte also ends the pair: with kEnter, CR LF LF
  // gives CR LF.
  after_cr_ = byte == '\r';
  if (follows_cr) {
    if (byte == '\0' && (newlines_ == Newlines::kEnter || !ClientSendsBinary())) return;
    if (byte == '\n' && newlines_ == Newlines::kEnter) return;
  }
  data += byte;
}

}  // namespace vinta::machine
