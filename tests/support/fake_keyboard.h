// A local keyboard that gives the keys a test queued, one per Poll.
#pragma once

#include <cstddef>
#include <deque>
#include <string_view>

#include "machine/keyboard.h"

namespace vinta::testing {

class FakeKeyboard final : public machine::Keyboard {
 public:
  // Queues one key.
  void Press(machine::PcKey key) { keys_.push_back(key); }
  // Queues an extended key by its scan code (machine::scan::kF10 ...).
  void PressExtended(int scan_code) { Press(machine::PcKey{machine::KeyKind::kExtended, scan_code}); }
  // Queues each byte of text as a character key ("\r" is Enter, "\x1b" Esc).
  void Type(std::string_view text);

  machine::PcKey Poll() override;
  int InputDescriptor() const override { return -1; }
  int PendingMilliseconds() const override { return keys_.empty() ? -1 : 0; }
  bool Gone() const override { return unplugged_; }
  // The sysop's terminal goes away: no key comes from then on.
  void Unplug() { unplugged_ = true; }

  // Keys queued and not yet polled.
  std::size_t waiting() const { return keys_.size(); }

 private:
  std::deque<machine::PcKey> keys_;
  bool unplugged_ = false;
};

}  // namespace vinta::testing
