#include "lists/csv_export.h"

#include <array>

namespace vinta::lists {
namespace {

constexpr std::string_view kHeader =
    "name,telnetaddress,sshaddress,rloginaddress,web,location,software,sysop,comment,status,listed,tries,answers,"
    "answered\r\n";

constexpr SpecialBytes kQuotedSpecial =
    SpecialBytesWhere([](char byte) { return byte == '"' || byte == '\r' || byte == '\n'; });

// A quote doubled, and a line break a blank as in every line-based export.
void AppendFieldText(std::string& line, std::string_view field) {
  AppendUtf8Escaped(line, field, kQuotedSpecial,
                    [](std::string& text, char byte) { text.append(byte == '"' ? "\"\"" : " "); });
}

}  // namespace

void CsvForm::AppendHead(std::string& text, std::size_t /*boards*/) const { text.append(kHeader); }

// Every field in quotes: each field's closing quote, comma and the next one's
// opening quote go in one append.
void CsvForm::AppendBoard(std::string& text, const ExportedView& board, std::size_t /*index*/) const {
  const DetailsView& details = board.details;
  const std::array<std::string_view, 11> texts = {
      details.name,     details.telnet, details.ssh,     details.rlogin,           details.web,   details.location,
      details.software, details.sysop,  details.comment, StatusWord(board.status), details.listed};
  text += '"';
  for (std::string_view field : texts) {
    AppendFieldText(text, field);
    text.append("\",\"");
  }
  AppendNumber(text, details.tries);
  text.append("\",\"");
  AppendNumber(text, details.answers);
  text.append("\",\"");
  AppendFieldText(text, details.answered);
  text.append("\"\r\n");
}

}  // namespace vinta::lists
