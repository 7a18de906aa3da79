// An internet list written as a CSV export (board_csv.h) in UTF-8, which --convert
// reads back into the same records and details: a header line naming the columns
// that CsvReader takes, then the probe's columns, which it passes over:
//
//   name,telnetaddress,sshaddress,rloginaddress,web,location,software,sysop,comment,status,listed,tries,answers,answered
//   "Echo","e.org:23","","","","Austin, TX","Mystic","Joe","","answered","2026-06-15","3","2","2027-01-02"
//
// Every field is quoted, a quote in it doubled. Lines end in CR LF.
#pragma once

#include <string>

#include "lists/export_form.h"

namespace vinta::lists {

class CsvForm final : public ExportForm {
 public:
  void AppendHead(std::string& text, std::size_t boards) const override;
  void AppendBoard(std::string& text, const ExportedView& board, std::size_t index) const override;
};

}  // namespace vinta::lists
