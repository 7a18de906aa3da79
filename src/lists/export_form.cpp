/*
 * Writes a whole export into one string: the form's head, every board with its index, then its
 * tail.
 */
#include "lists/export_form.h"

namespace vinta::lists {

std::string ExportText(const ExportForm& form, ExportedBoards boards) {
  std::string text;
  form.AppendHead(text, boards.size());
  for (std::size_t index = 0; index < boards.size(); ++index)
    form.AppendBoard(text, {WithTexts<std::string_view>(boards[index].details), boards[index].status}, index);
  form.AppendTail(text, boards.size());
  return text;
}

}  // namespace vinta::lists
