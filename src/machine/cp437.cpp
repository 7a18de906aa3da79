/*
 * Translates between CP437 bytes and Unicode through one table indexed by the byte, and writes
 * Unicode characters out as UTF-8. The way to Unicode is a plain lookup; the way back searches the
 * upper half of the same table, so the two cannot drift apart. The encoder stands alone and takes
 * characters from any origin, not just the table.
 */
#include "machine/cp437.h"

#include <iterator>

namespace vinta::machine {
namespace {

// Sixteen characters a row, as the code page is printed.
// clang-format off
constexpr char32_t kGlyphs[] = {
    // 0-31: the pictures the screen shows for control codes (0 is blank)
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 32-127: ASCII, with the house at 127
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 128-175: accented letters, currency, punctuation
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 176-223: shades, box drawing, blocks
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 224-255: Greek and mathematics; 255 is a non-breaking space, shown blank
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};
// clang-format on
static_assert(std::size(kGlyphs) == 256);

}  // namespace

// The table is asserted to hold 256 entries, so no byte can index past its end.
char32_t Cp437ToUnicode(std::uint8_t byte) { return kGlyphs[byte]; }

std::optional<std::uint8_t> UnicodeToCp437High(char32_t character) {
  // The table shows 255 as an ordinary space, so the no-break space is matched by hand. The loop
  // stops at 254 for the same reason: a plain space must give none, not 255.
  if (character == U'\u00A0') return 255;
  // The index found is the byte itself: é stands third in the row that starts at 128, so it gives
  // 130.
  for (int byte = 128; byte < 255; ++byte)
    if (kGlyphs[byte] == character) return static_cast<std::uint8_t>(byte);
  return std::nullopt;
}

// The character must be a valid code point, as nothing is checked here. The lead byte tells the
// length, and each byte after it carries six bits.
void AppendUtf8(std::string& text, char32_t character) {
  auto put = [&text](unsigned value) { text += static_cast<char>(value); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    // é (U+00E9) gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    // The full block (U+2588) splits into 2, 0x16 and 8, giving E2 96 88.
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    // No glyph of the table needs four bytes; they all lie below 0x10000.
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
}

}  // namespace vinta::machine
