// A board of an internet list as the exports write it: its whole details and the
// mark its record's status column holds; and the appends that every export's
// texts are made of, which write into the caller's block so that no field of a
// board costs a string of its own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lists/board_details.h"
#include "lists/board_record.h"

namespace vinta::lists {

template <typename Text>
struct BasicExportedBoard {
  BasicBoardDetails<Text> details;
  char status = kNotTriedMark;
};
using ExportedBoard = BasicExportedBoard<std::string>;
// A board as the export reads it, its details views into the block being read.
using ExportedView = BasicExportedBoard<std::string_view>;

using ExportedBoards = std::span<const ExportedBoard>;

// The status in words: "answered", "silent" or "not tried".
std::string_view StatusWord(char status);

// The ASCII bytes that a form writes otherwise than as they are.
using SpecialBytes = std::array<bool, 128>;

template <typename IsSpecial>
constexpr SpecialBytes SpecialBytesWhere(IsSpecial is_special) {
  SpecialBytes special{};
  for (std::size_t code = 0; code < special.size(); ++code) special[code] = is_special(static_cast<char>(code));
  return special;
}

// Appends the list's CP437 text in UTF-8: ASCII as it is, the upper half as the
// glyphs of the code page, so that reading the UTF-8 back as CP437 gives the same
// bytes; each byte of special written by escape instead. The bytes between the
// special ones go in one append.
template <typename Escape>
void AppendUtf8Escaped(std::string& text, std::string_view cp437, const SpecialBytes& special, Escape escape);

// The same without escapes.
void AppendUtf8(std::string& text, std::string_view cp437);

// A field of a line-based export (SyncTERM, CSV) in UTF-8, a CR or LF a blank,
// since a line break would end the entry. No reader of a list ever keeps one.
void AppendLineField(std::string& text, std::string_view cp437);

// The number in decimal.
void AppendNumber(std::string& text, std::int64_t number);

// The glyph of a byte of the code page's upper half, in UTF-8.
void AppendHighGlyph(std::string& text, unsigned char code);

template <typename Escape>
void AppendUtf8Escaped(std::string& text, std::string_view cp437, const SpecialBytes& special, Escape escape) {
  std::size_t plain_from = 0;
  for (std::size_t at = 0; at < cp437.size(); ++at) {
    const auto code = static_cast<unsigned char>(cp437[at]);
    if (code < special.size() && !special[code]) continue;
    text.append(cp437.substr(plain_from, at - plain_from));
    if (code < special.size()) {
      escape(text, cp437[at]);
    } else {
      AppendHighGlyph(text, code);
    }
    plain_from = at + 1;
  }
  text.append(cp437.substr(plain_from));
}

}  // namespace vinta::lists
