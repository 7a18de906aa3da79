// The appends that every export's texts are made of: the list's CP437 text in
// UTF-8 with a form's escapes, and numbers. They write into the caller's block,
// so that no field of a board costs a string of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vinta::lists {

// The bytes that a form writes otherwise than as they are (1, else 0): the ASCII
// ones it picks, and every byte of the upper half, which is written as its
// glyph. One look a byte; numbers rather than bools, so that the looks at several
// bytes combine without a branch for each.
using SpecialBytes = std::array<std::uint8_t, 256>;

template <typename IsSpecial>
constexpr SpecialBytes SpecialBytesWhere(IsSpecial is_special) {
  SpecialBytes special{};
  for (std::size_t code = 0; code < special.size(); ++code)
    special[code] = code >= 0x80 || is_special(static_cast<char>(code)) ? 1 : 0;
  return special;
}

// Appends the list's CP437 text in UTF-8: ASCII as it is, the upper half as the
// glyphs of the code page, so that reading the UTF-8 back as CP437 gives the same
// bytes; each ASCII byte of special written by escape instead. The bytes between the
// special ones go in one append.
template <typename Escape>
void AppendUtf8Escaped(std::string& text, std::string_view cp437, const SpecialBytes& special, Escape escape);

// A field of a line-based export (SyncTERM, CSV) in UTF-8, a CR or LF a blank,
// since a line break would end the entry. No reader of a list ever keeps one.
void AppendLineField(std::string& text, std::string_view cp437);

// The number in decimal.
void AppendNumber(std::string& text, std::int64_t number);

// The glyph of a byte of the code page's upper half, in UTF-8.
void AppendHighGlyph(std::string& text, unsigned char code);

// The first byte at or after from that special picks, or the text's end. Most
// fields hold none: four bytes are looked at a step.
inline std::size_t NextSpecial(std::string_view text, std::size_t from, const SpecialBytes& special) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t at = from;
  for (; at + 4 <= text.size(); at += 4)
    if (special[bytes[at]] | special[bytes[at + 1]] | special[bytes[at + 2]] | special[bytes[at + 3]]) break;
  while (at < text.size() && !special[bytes[at]]) ++at;
  return at;
}

template <typename Escape>
void AppendUtf8Escaped(std::string& text, std::string_view cp437, const SpecialBytes& special, Escape escape) {
  std::size_t plain_from = 0;
  for (std::size_t at = NextSpecial(cp437, 0, special); at < cp437.size();
       at = NextSpecial(cp437, plain_from, special)) {
    text.append(cp437.data() + plain_from, at - plain_from);
    const auto code = static_cast<unsigned char>(cp437[at]);
    if (code < 0x80) {
      escape(text, cp437[at]);
    } else {
      AppendHighGlyph(text, code);
    }
    plain_from = at + 1;
  }
  text.append(cp437.data() + plain_from, cp437.size() - plain_from);
}

}  // namespace vinta::lists
