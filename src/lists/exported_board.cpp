#include "lists/exported_board.h"

#include "machine/cp437.h"

namespace vinta::lists {
namespace {

constexpr unsigned char kNonBreakingSpace = 255;

}  // namespace

std::string_view StatusWord(char status) {
  if (status == kAnsweredMark) return "answered";
  if (status == kSilentMark) return "silent";
  return "not tried";
}

std::string Utf8Of(std::string_view cp437) {
  std::string text;
  text.reserve(cp437.size());
  for (char byte : cp437) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      text += byte;
    } else if (code == kNonBreakingSpace) {
      // The screen's glyph of 255 is a blank, which would read back as a space.
      machine::AppendUtf8(text, U'\u00A0');
    } else {
      machine::AppendUtf8(text, machine::Cp437ToUnicode(code));
    }
  }
  return text;
}

std::string LineField(std::string_view cp437) {
  std::string text = Utf8Of(cp437);
  for (char& byte : text)
    if (byte == '\r' || byte == '\n') byte = ' ';
  return text;
}

}  // namespace vinta::lists
