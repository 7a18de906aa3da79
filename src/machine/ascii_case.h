// Letter case as DOS knew it: only a-z and A-Z have a case; every other byte,
// including the code-page characters above 127, is its own upper case.
#pragma once

namespace vinta::machine {

// A text's char as the byte it holds.
constexpr unsigned char AsByte(char value) { return static_cast<unsigned char>(value); }

// True for a-z and A-Z.
constexpr bool IsAsciiLetter(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// The byte with a-z raised to A-Z.
constexpr unsigned char UpperAscii(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - ('a' - 'A')) : byte;
}

// The byte with A-Z lowered to a-z.
constexpr unsigned char LowerAscii(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// True when the two bytes are the same letter in either case, or the same byte.
constexpr bool SameLetterNoCase(unsigned char left, unsigned char right) {
  return UpperAscii(left) == UpperAscii(right);
}

}  // namespace vinta::machine
