// Code page 437, the character set of the PC's text screen, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vinta::machine {

// The Unicode character that shows a CP437 byte on the screen. The control range
// has the screen's pictures (1 is a smiling face); 0 and 255 are blanks.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The CP437 byte in the range 128-255 whose glyph is the given character, or none.
// ASCII and the control-range pictures are left out: a typed ☺ must not become Ctrl-A.
std::optional<std::uint8_t> UnicodeToCp437High(char32_t character);

// Appends the UTF-8 encoding of a character.
void AppendUtf8(std::string& text, char32_t character);

}  // namespace vinta::machine
