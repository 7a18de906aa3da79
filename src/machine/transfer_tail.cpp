#include "machine/transfer_tail.h"

namespace vinta::machine {
namespace {

constexpr std::uint8_t kCan = 0x18;
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kXon = 0x11;
constexpr std::uint8_t kLineFeed = 0x0a;
constexpr std::uint8_t kLineFeedWithParity = 0x8a;
// A hex header is "** CAN B", 14 hex digits and CR LF: more than this is no header.
constexpr std::size_t kLongestHeader = 24;

}  // namespace

void TransferTail::Feed(std::uint8_t byte, std::string& out) {
  switch (state_) {
    case State::kHeader:
      if (byte == kLineFeed || byte == kLineFeedWithParity)
        state_ = State::kAfterHeader;
      else if (++header_bytes_ > kLongestHeader)
        state_ = State::kText;
      return;
    case State::kAfterHeader:
      state_ = State::kText;
      if (byte == kXon) return;
      break;
    case State::kAfterCancel:
      if (byte == kCan || byte == kBackspace) return;
      state_ = State::kText;
      break;
    case State::kText: break;
  }
  FeedText(byte, out);
}

void TransferTail::FeedText(std::uint8_t byte, std::string& out) {
  if (byte == kCan) {
    const bool header = held_stars_ == 2;
    if (header) held_stars_ = 0;
    Release(out);
    state_ = header ? State::kHeader : State::kAfterCancel;
    header_bytes_ = 0;
    return;
  }
  if (byte == 'O' && held_o_) {
    held_o_ = false;
    return;
  }
  if (byte == '*' && !held_o_) {
    if (held_stars_ == 2)
      out += '*';
    else
      ++held_stars_;
    return;
  }
  Release(out);
  if (byte == 'O')
    held_o_ = true;
  else
    out += static_cast<char>(byte);
}

void TransferTail::Release(std::string& out) {
  out.append(static_cast<std::size_t>(held_stars_), '*');
  if (held_o_) out += 'O';
  held_stars_ = 0;
  held_o_ = false;
}

}  // namespace vinta::machine
