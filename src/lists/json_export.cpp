#include "lists/json_export.h"

#include <array>

namespace vinta::lists {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

constexpr SpecialBytes kJsonSpecial =
    SpecialBytesWhere([](char byte) { return byte == '"' || byte == '\\' || static_cast<unsigned char>(byte) < 0x20; });

void AppendJsonEscape(std::string& text, char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if (byte == '"' || byte == '\\') {
    text.append(1, '\\').append(1, byte);
  } else {
    text.append("\\u00").append(1, kHexDigits[code >> 4]).append(1, kHexDigits[code & 0xF]);
  }
}

void AppendJsonDate(std::string& text, std::string_view date) {
  if (date.empty()) {
    text.append("null");
  } else {
    AppendJsonString(text, date);
  }
}

void AppendMember(std::string& text, std::string_view name) { text.append(",\"").append(name).append("\":"); }

}  // namespace

void AppendJsonString(std::string& text, std::string_view cp437) {
  text += '"';
  AppendUtf8Escaped(text, cp437, kJsonSpecial, AppendJsonEscape);
  text += '"';
}

std::string JsonString(std::string_view cp437) {
  std::string text;
  AppendJsonString(text, cp437);
  return text;
}

void JsonForm::AppendHead(std::string& text, std::size_t /*boards*/) const { text.append("[\n"); }

void JsonForm::AppendBoard(std::string& text, const ExportedView& board, std::size_t index) const {
  const DetailsView& details = board.details;
  const std::array<std::pair<std::string_view, std::string_view>, 9> strings = {{{"telnet", details.telnet},
                                                                                 {"ssh", details.ssh},
                                                                                 {"rlogin", details.rlogin},
                                                                                 {"web", details.web},
                                                                                 {"location", details.location},
                                                                                 {"software", details.software},
                                                                                 {"sysop", details.sysop},
                                                                                 {"comment", details.comment},
                                                                                 {"status", StatusWord(board.status)}}};
  if (index > 0) text.append(",\n");
  text.append("{\"name\":");
  AppendJsonString(text, details.name);
  for (const auto& [name, value] : strings) {
    AppendMember(text, name);
    AppendJsonString(text, value);
  }
  AppendMember(text, "listed");
  AppendJsonDate(text, details.listed);
  AppendMember(text, "tries");
  AppendNumber(text, details.tries);
  AppendMember(text, "answers");
  AppendNumber(text, details.answers);
  AppendMember(text, "answered");
  AppendJsonDate(text, details.answered);
  text += '}';
}

void JsonForm::AppendTail(std::string& text, std::size_t boards) const { text.append(boards > 0 ? "\n]\n" : "]\n"); }

std::string JsonExport(ExportedBoards boards) { return ExportText(JsonForm{}, boards); }

}  // namespace vinta::lists
