// A scripted local keyboard: the keys a test has queued, in order.
#pragma once

#include <deque>
#include <string_view>

#include "machine/keyboard.h"

namespace vinta::testing {

// Queued keys, read either without waiting (Poll: kind 0 once empty) or as a
// waiting reader (Next: throws once empty, since a test that runs out of keys
// would otherwise wait for ever).
class KeyScript final : public machine::Keyboard {
 public:
  // Queues each byte of text as a character key.
  KeyScript& Type(std::string_view text);
  // Queues one key.
  KeyScript& Key(machine::PcKey key);
  // Queues one character key.
  KeyScript& Char(int code);
  // Queues one extended key by its scan code.
  KeyScript& Scan(int scan_code);

  // The next key; throws std::out_of_range when none is left.
  machine::PcKey Next();
  bool empty() const { return keys_.empty(); }

  machine::PcKey Poll() override;
  int InputDescriptor() const override { return -1; }
  int PendingMilliseconds() const override { return -1; }
  bool Gone() const override { return false; }

 private:
  std::deque<machine::PcKey> keys_;
};

}  // namespace vinta::testing
