// A board of an internet list as the exports write it: its whole details and the
// mark its record's status column holds.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "lists/board_details.h"
#include "lists/board_record.h"

namespace vinta::lists {

struct ExportedBoard {
  BoardDetails details;
  char status = kNotTriedMark;
};

using ExportedBoards = std::span<const ExportedBoard>;

// The status in words: "answered", "silent" or "not tried".
std::string_view StatusWord(char status);

// The list's CP437 text in UTF-8: ASCII as it is, the upper half as the glyphs
// of the code page, so that reading the UTF-8 back as CP437 gives the same bytes.
std::string Utf8Of(std::string_view cp437);

// A field of a line-based export (SyncTERM, CSV): in UTF-8, a CR or LF a blank,
// since a line break would end the entry. No reader of a list ever keeps one.
std::string LineField(std::string_view cp437);

}  // namespace vinta::lists
