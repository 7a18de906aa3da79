// An internet list written as JSON (RFC 8259) in UTF-8: an array of one object a
// board, in the list's order, with every field of its details, its status and its
// dates (docs/lists.md lists them):
//
//   [
//   {"name":"Echo Board","telnet":"bbs.example.com:2323","ssh":"","rlogin":"",
//    "web":"","location":"Austin, TX","software":"Mystic","sysop":"Joe",
//    "comment":"","status":"answered","listed":"2026-06-15","tries":3,
//    "answers":2,"answered":"2027-01-02"}
//   ]
//
// A date the details lack (a board never answered) is null.
#pragma once

#include <string>

#include "lists/export_form.h"

namespace vinta::lists {

class JsonForm final : public ExportForm {
 public:
  void AppendHead(std::string& text, std::size_t boards) const override;
  void AppendBoard(std::string& text, const ExportedView& board, std::size_t index) const override;
  void AppendTail(std::string& text, std::size_t boards) const override;
};

// The text as a JSON string, quotes included: the CP437 bytes in UTF-8, a quote
// and a backslash escaped, and each control character as \u00XX.
void AppendJsonString(std::string& text, std::string_view cp437);

}  // namespace vinta::lists
