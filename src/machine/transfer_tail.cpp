#include "machine/transfer_tail.h"

#include <cctype>
#include <cmath>
#include <string_view>

namespace vinta::machine {
namespace {

constexpr char kCan = 0x18;
constexpr char kBackspace = 0x08;
constexpr char kXon = 0x11;
constexpr char kLineFeedWithParity = static_cast<char>(0x8a);
// A hex header: "**", ZDLE (CAN), 'B', the type, four bytes and the CRC in 14 hex
// digits, CR and LF (with or without its parity bit), and an XON after some types.
constexpr std::string_view kHeaderStart =
    "**\x18"
    "B";
constexpr std::size_t kHeaderDigits = 14;

// How the bytes at the start of a burst read as one frame.
enum class Fit { kNone, kCut, kWhole };
struct Frame {
  Fit fit;
  std::size_t length;  // of a whole frame
};

Frame OverAndOut(std::string_view bytes) {
  if (bytes[0] != 'O') return {Fit::kNone, 0};
  if (bytes.size() == 1) return {Fit::kCut, 0};
  return {bytes[1] == 'O' ? Fit::kWhole : Fit::kNone, 2};
}

// Two CANs or more and the backspaces that follow them.
Frame Cancel(std::string_view bytes) {
  std::size_t cans = bytes.find_first_not_of(kCan);
  if (cans == std::string_view::npos) return {bytes.size() >= 2 ? Fit::kWhole : Fit::kCut, bytes.size()};
  if (cans < 2) return {Fit::kNone, 0};
  std::size_t end = bytes.find_first_not_of(kBackspace, cans);
  return {Fit::kWhole, end == std::string_view::npos ? bytes.size() : end};
}

Frame HexHeader(std::string_view bytes) {
  const std::size_t start = kHeaderStart.size();
  const std::size_t line_end = start + kHeaderDigits;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    const bool fits = at < start       ? bytes[at] == kHeaderStart[at]
                      : at < line_end  ? std::isxdigit(byte) != 0
                      : at == line_end ? bytes[at] == '\r'
                                       : bytes[at] == '\n' || bytes[at] == kLineFeedWithParity;
    if (!fits) return {Fit::kNone, 0};
    if (at == line_end + 1) {
      const bool xon = at + 1 < bytes.size() && bytes[at + 1] == kXon;
      return {Fit::kWhole, at + (xon ? 2 : 1)};
    }
  }
  return {Fit::kCut, 0};
}

// How a burst reads as a receiver's frames, one after another.
Fit ReadFrames(std::string_view burst) {
  while (!burst.empty()) {
    Frame frame = OverAndOut(burst);
    if (frame.fit == Fit::kNone) frame = Cancel(burst);
    if (frame.fit == Fit::kNone) frame = HexHeader(burst);
    if (frame.fit != Fit::kWhole) return frame.fit;
    burst.remove_prefix(frame.length);
  }
  return Fit::kWhole;
}

}  // namespace

void TransferTail::Expect(double until) {
  until_ = until;
  burst_ = Burst::kNone;
  held_.clear();
}

void TransferTail::Feed(std::uint8_t byte, double now, std::string& out) {
  Settle(now, out);
  last_arrival_ = now;
  const char character = static_cast<char>(byte);
  if (burst_ == Burst::kPassing || (burst_ == Burst::kNone && now >= until_)) {
    out += character;
    return;
  }
  burst_ = Burst::kHeld;
  held_ += character;
  if (held_.size() <= kLongestBurst && ReadFrames(held_) != Fit::kNone) return;
  out += held_;
  held_.clear();
  burst_ = Burst::kPassing;
}

void TransferTail::Settle(double now, std::string& out) {
  if (burst_ != Burst::kNone && now - last_arrival_ >= kBurstGapSeconds) EndBurst(out);
}

int TransferTail::PendingMilliseconds(double now) const {
  if (burst_ != Burst::kHeld) return -1;
  const double left = last_arrival_ + kBurstGapSeconds - now;
  return left <= 0 ? 0 : static_cast<int>(std::ceil(left * 1000));
}

void TransferTail::EndBurst(std::string& out) {
  if (ReadFrames(held_) != Fit::kWhole) out += held_;
  held_.clear();
  burst_ = Burst::kNone;
}

}  // namespace vinta::machine
