/*
 * Hands out queued keys in order; once unplugged, Poll gives a default key, though the queued ones
 * stay and are still counted.
 */
#include "support/fake_keyboard.h"

namespace vinta::testing {

void FakeKeyboard::Type(std::string_view text) {
  for (char byte : text) Press(machine::PcKey{machine::KeyKind::kCharacter, static_cast<unsigned char>(byte)});
}

machine::PcKey FakeKeyboard::Poll() {
  if (keys_.empty() || unplugged_) return machine::PcKey{};
  machine::PcKey key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace vinta::testing
