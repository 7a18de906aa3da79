/*
 * Copies a text with its control bytes replaced one for one, so its length and columns stay the
 * same. Both public functions run the same loop and differ only in the test they hand it.
 */
#include "machine/control_bytes.h"

namespace vinta::machine {
namespace {

bool IsC0OrDelete(unsigned char code) { return code < 0x20 || code == 0x7f; }

bool IsC1(unsigned char code) { return code >= 0x80 && code <= 0x9f; }

bool OpensSequenceOrString(unsigned char code) {
  return code == 0x90 || code == 0x98 || code == 0x9b || code == 0x9d || code == 0x9e || code == 0x9f;
}

template <typename Replaced>
std::string WithStandIns(std::string_view text, Replaced replaced) {
  std::string shown(text);
  for (char& byte : shown)
    if (replaced(static_cast<unsigned char>(byte))) byte = kControlStandIn;
  return shown;
}

}  // namespace

std::string TerminalText(std::string_view text) {
  return WithStandIns(text, [](unsigned char code) { return IsC0OrDelete(code) || IsC1(code); });
}

std::string Cp437Text(std::string_view text) {
  // The narrower test keeps CP437 letters: 0x85 passes here, while TerminalText replaces it.
  return WithStandIns(text, [](unsigned char code) { return IsC0OrDelete(code) || OpensSequenceOrString(code); });
}

}  // namespace vinta::machine
