#include "machine/telnet_backlog.h"

#include <algorithm>

#include "machine/telnet_option.h"

namespace vinta::machine {
namespace {

constexpr std::size_t kCommandBytes = 3;

// WILL and WONT speak of the door's side of an option, DO and DONT of the client's.
bool DoorsSide(char verb) {
  const auto value = static_cast<std::uint8_t>(verb);
  return value == telnet::kWill || value == telnet::kWont;
}

bool SameSubject(std::string_view one, std::string_view other) {
  return one[2] == other[2] && DoorsSide(one[1]) == DoorsSide(other[1]);
}

}  // namespace

void TelnetBacklog::Add(std::string_view commands) {
  for (; commands.size() >= kCommandBytes; commands.remove_prefix(kCommandBytes)) {
    const std::string_view command = commands.substr(0, kCommandBytes);
    if (bytes_.size() + kCommandBytes > kMostBytes || SaysAgain(command)) continue;
    bytes_ += command;
  }
}

void TelnetBacklog::Sent(std::size_t count) {
  count = std::min(count, bytes_.size());
  bytes_.erase(0, count);
  if (count <= partial_) {
    partial_ -= count;
    return;
  }
  // Whole commands went, and perhaps the beginning of the next one.
  partial_ = (kCommandBytes - (count - partial_) % kCommandBytes) % kCommandBytes;
}

// A command begun is finished whatever follows, so it does not count: at worst the
// client hears one answer twice.
bool TelnetBacklog::SaysAgain(std::string_view command) const {
  for (std::size_t at = bytes_.size(); at >= partial_ + kCommandBytes; at -= kCommandBytes) {
    const std::string_view waiting = std::string_view(bytes_).substr(at - kCommandBytes, kCommandBytes);
    if (SameSubject(waiting, command)) return waiting == command;
  }
  return false;
}

}  // namespace vinta::machine
