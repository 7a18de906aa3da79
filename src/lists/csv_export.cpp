#include "lists/csv_export.h"

#include <array>

namespace vinta::lists {
namespace {

constexpr std::string_view kHeader =
    "name,telnetaddress,sshaddress,rloginaddress,web,location,software,sysop,comment,status,listed,tries,answers,"
    "answered\r\n";

void AppendQuoted(std::string& line, std::string_view field) {
  line += '"';
  for (char byte : LineField(field)) {
    if (byte == '"') line += '"';
    line += byte;
  }
  line += '"';
}

void AppendRow(std::string& text, const ExportedBoard& board) {
  const BoardDetails& details = board.details;
  const std::string tries = std::to_string(details.tries);
  const std::string answers = std::to_string(details.answers);
  const std::array<std::string_view, 14> fields = {
      details.name,     details.telnet,  details.ssh,     details.rlogin,           details.web,    details.location,
      details.software, details.sysop,   details.comment, StatusWord(board.status), details.listed, tries,
      answers,          details.answered};
  for (std::size_t at = 0; at < fields.size(); ++at) {
    if (at > 0) text += ',';
    AppendQuoted(text, fields[at]);
  }
  text += "\r\n";
}

}  // namespace

std::string CsvExport(ExportedBoards boards) {
  std::string text(kHeader);
  for (const ExportedBoard& board : boards) AppendRow(text, board);
  return text;
}

}  // namespace vinta::lists
