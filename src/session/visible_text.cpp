/*
 * Copies a text and masks the control bytes in the copy.
 */
#include "session/visible_text.h"

namespace vinta::session {

std::string VisibleText(std::string_view text) {
  std::string visible(text);
  for (char& byte : visible) {
    // Unsigned, so that bytes from 128 up do not compare below 32.
    auto code = static_cast<unsigned char>(byte);
    if (code < 32 || code == 127) byte = kControlStandIn;
  }
  return visible;
}

}  // namespace vinta::session
