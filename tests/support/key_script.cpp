/*
 * Feeds keys from one queue: each queuing call ends in Key and returns the script for chaining,
 * and both readers take from the front through Next.
 */
#include "support/key_script.h"

#include <stdexcept>

namespace vinta::testing {

KeyScript& KeyScript::Type(std::string_view text) {
  // The cast keeps high bytes positive where char is signed: 0x82 becomes 130, not -126.
  for (char character : text) Char(static_cast<unsigned char>(character));
  return *this;
}

KeyScript& KeyScript::Key(machine::PcKey key) {
  keys_.push_back(key);
  return *this;
}

KeyScript& KeyScript::Char(int code) { return Key(machine::PcKey{machine::KeyKind::kCharacter, code}); }

KeyScript& KeyScript::Scan(int scan_code) { return Key(machine::PcKey{machine::KeyKind::kExtended, scan_code}); }

machine::PcKey KeyScript::Next() {
  if (keys_.empty()) throw std::out_of_range("key script has no keys left");
  machine::PcKey key = keys_.front();
  keys_.pop_front();
  return key;
}

machine::PcKey KeyScript::Poll() { return keys_.empty() ? machine::PcKey{} : Next(); }

}  // namespace vinta::testing
