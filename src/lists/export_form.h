// What every export is written as: the text before the boards, a part for each
// board in the list's order, and the text after them, each appended to the
// caller's block, so that the export of a list of any length is written a block
// at a time as its boards are read.
#pragma once

#include <cstddef>
#include <string>

#include "lists/export_text.h"
#include "lists/exported_board.h"

namespace vinta::lists {

class ExportForm {
 public:
  virtual ~ExportForm() = default;
  // Before the first board, knowing how many boards follow.
  virtual void AppendHead(std::string& /*text*/, std::size_t /*boards*/) const {}
  // The board that is number index (from 0) of the list.
  virtual void AppendBoard(std::string& text, const ExportedView& board, std::size_t index) const = 0;
  // After the last of boards.
  virtual void AppendTail(std::string& /*text*/, std::size_t /*boards*/) const {}
};

}  // namespace vinta::lists
