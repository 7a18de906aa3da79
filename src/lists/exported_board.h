// A board of an internet list as the exports write it: its whole details and the
// mark its record's status column holds.
#pragma once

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

}  // namespace vinta::lists
