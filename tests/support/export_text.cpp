/*
 * Drives a form through its head, each board with its index from 0, and its tail; an empty list
 * still gives head and tail.
 */
#include "support/export_text.h"

namespace vinta::testing {

std::string ExportText(const lists::ExportForm& form, lists::ExportedBoards boards) {
  std::string text;
  form.AppendHead(text, boards.size());
  for (std::size_t index = 0; index < boards.size(); ++index)
    form.AppendBoard(text, {lists::WithTexts<std::string_view>(boards[index].details), boards[index].status}, index);
  form.AppendTail(text, boards.size());
  return text;
}

}  // namespace vinta::testing
