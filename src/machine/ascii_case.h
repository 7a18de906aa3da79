// Letter case as DOS knew it: only a-z and A-Z have a case; every other byte,
// including the code-page characters above 127, is its own upper case.
#pragma once

#include <cstddef>
#include <string_view>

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

// True when the two texts are the same but for the case of their letters.
constexpr bool SameTextNoCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t at = 0; at < left.size(); ++at)
    if (!SameLetterNoCase(AsByte(left[at]), AsByte(right[at]))) return false;
  return true;
}

// True when the text begins with the prefix, letters in any case.
constexpr bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameTextNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace vinta::machine
