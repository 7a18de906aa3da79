/*
 * Appends glyphs, one-line fields and numbers to the caller's text; AppendUtf8Escaped comes back
 * to AppendHighGlyph for each byte from 0x80 up.
 */
#include "lists/export_text.h"

#include <charconv>

#include "machine/cp437.h"

namespace vinta::lists {
namespace {

constexpr unsigned char kNonBreakingSpace = 255;

constexpr SpecialBytes kLineEnds = SpecialBytesWhere([](char byte) { return byte == '\r' || byte == '\n'; });

}  // namespace

void AppendHighGlyph(std::string& text, unsigned char code) {
  // The screen's glyph of 255 is a blank, which would read back as a space.
  machine::AppendUtf8(text, code == kNonBreakingSpace ? U'\u00A0' : machine::Cp437ToUnicode(code));
}

void AppendLineField(std::string& text, std::string_view cp437) {
  AppendUtf8Escaped(text, cp437, kLineEnds, [](std::string& line, char) { line += ' '; });
}

void AppendNumber(std::string& text, std::int64_t number) {
  // The longest 64-bit number, -9223372036854775808, takes 20 characters, so to_chars cannot run
  // out of room and its error code needs no look.
  std::array<char, 24> digits{};
  const std::to_chars_result written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  text.append(digits.data(), written.ptr);
}

}  // namespace vinta::lists
