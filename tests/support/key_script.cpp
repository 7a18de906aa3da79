#include "support/key_script.h"

#include <stdexcept>

namespace vinta::testing {

KeyScript& KeyScript::Type(std::string_view text) {
  for (char character : text) Char(static_cast<unsigned char>(character));
  return *this;
}

KeyScript& KeyScript::Key(platform::PcKey key) {
  keys_.push_back(key);
  return *this;
}

KeyScript& KeyScript::Char(int code) { return Key(platform::PcKey{1, code}); }

KeyScript& KeyScript::Scan(int scan_code) { return Key(platform::PcKey{2, scan_code}); }

platform::PcKey KeyScript::Next() {
  if (keys_.empty()) throw std::out_of_range("key script has no keys left");
  platform::PcKey key = keys_.front();
  keys_.pop_front();
  return key;
}

platform::PcKey KeyScript::Poll() { return keys_.empty() ? platform::PcKey{} : Next(); }

}  // namespace vinta::testing
