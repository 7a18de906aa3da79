/*
 * Bytes from the board pass through the parser, whose callbacks either append to the data or come
 * back into the client, which appends its answers to the replies. The option states and a
 * half-read command last from one Feed to the next, while the event sink lives for a single call.
 * Keys go the other way, and their escaping depends on what the negotiation has settled so far.
 */
#include "machine/telnet_client.h"

namespace vinta::machine {
namespace {

using namespace telnet;

std::string Subnegotiation(std::uint8_t option, std::string_view content) {
  std::string bytes = {static_cast<char>(kIac), static_cast<char>(kSb), static_cast<char>(option)};
  // Only the content is escaped: a 255 in it would otherwise begin a command, while the framing
  // 255s must stay single to be read as commands.
  AppendTelnetEscaped(bytes, content);
  return bytes + std::string{static_cast<char>(kIac), static_cast<char>(kSe)};
}

}  // namespace

class TelnetClient::Events final : public TelnetEvents {
 public:
  Events(TelnetClient& client, std::string& data, std::string& replies)
      : client_(client), data_(data), replies_(replies) {}

  void Data(std::string_view run) override { data_.append(run); }
  void Negotiation(std::uint8_t verb, std::uint8_t option) override { client_.Negotiate(verb, option, replies_); }
  void Subnegotiation(std::string_view content) override { client_.Subnegotiate(content, replies_); }

 private:
  TelnetClient& client_;
  std::string& data_;
  std::string& replies_;
};

void TelnetClient::Feed(const std::uint8_t* bytes, std::size_t count, std::string& data, std::string& replies) {
  Events events(*this, data, replies);
  parser_.Feed(std::string_view(reinterpret_cast<const char*>(bytes), count), events);
}

void TelnetClient::AppendKeys(std::string& out, std::string_view keys) const {
  const bool binary = negotiation_.OursOn(kBinary);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char key = keys[i];
    out += key;
    if (static_cast<std::uint8_t>(key) == kIac) out += key;
    // The look-ahead ends with keys, so a CR that is the last of them counts as a bare one and
    // gets its NUL.
    const bool line_feed_follows = i + 1 < keys.size() && keys[i + 1] == '\n';
    if (key == '\r' && !binary && !line_feed_follows) out += '\0';
  }
}

void TelnetClient::Negotiate(std::uint8_t verb, std::uint8_t option, std::string& replies) {
  // Read before Answer can change it, so that a repeated DO, which finds the option already on,
  // does not send the size again.
  const bool was_saying_size = negotiation_.OursOn(kWindowSize);
  negotiation_.Answer(verb, option, replies);
  // The size follows the agreement to tell it, unasked.
  if (!was_saying_size && negotiation_.OursOn(kWindowSize)) replies += WindowSize();
}

// Only a terminal-type request is answered, once the door has agreed to tell it.
void TelnetClient::Subnegotiate(std::string_view content, std::string& replies) const {
  const bool asks_terminal_type = content == std::string{static_cast<char>(kTerminalType), static_cast<char>(kSend)};
  if (asks_terminal_type && negotiation_.OursOn(kTerminalType))
    replies += Subnegotiation(kTerminalType, std::string(1, static_cast<char>(kIs)) + "ANSI");
}

std::string TelnetClient::WindowSize() const {
  // Each dimension goes high byte first: 80 columns and 25 rows give 0 80 0 25. A byte of 255
  // among them is doubled by Subnegotiation.
  const std::string size = {static_cast<char>(columns_ >> 8), static_cast<char>(columns_ & 0xff),
                            static_cast<char>(rows_ >> 8), static_cast<char>(rows_ & 0xff)};
  return Subnegotiation(kWindowSize, size);
}

}  // namespace vinta::machine
