#include "lists/json_export.h"

#include <array>

namespace vinta::lists {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string JsonDate(std::string_view date) { return date.empty() ? "null" : JsonString(date); }

struct Member {
  std::string_view name;
  std::string value;  // as JSON
};

void AppendObject(std::string& text, const ExportedBoard& board) {
  const BoardDetails& details = board.details;
  const std::array<Member, 14> members = {{{"name", JsonString(details.name)},
                                           {"telnet", JsonString(details.telnet)},
                                           {"ssh", JsonString(details.ssh)},
                                           {"rlogin", JsonString(details.rlogin)},
                                           {"web", JsonString(details.web)},
                                           {"location", JsonString(details.location)},
                                           {"software", JsonString(details.software)},
                                           {"sysop", JsonString(details.sysop)},
                                           {"comment", JsonString(details.comment)},
                                           {"status", JsonString(StatusWord(board.status))},
                                           {"listed", JsonDate(details.listed)},
                                           {"tries", std::to_string(details.tries)},
                                           {"answers", std::to_string(details.answers)},
                                           {"answered", JsonDate(details.answered)}}};
  text += '{';
  for (std::size_t at = 0; at < members.size(); ++at) {
    if (at > 0) text += ',';
    text.append("\"").append(members[at].name).append("\":").append(members[at].value);
  }
  text += '}';
}

}  // namespace

std::string JsonString(std::string_view cp437) {
  std::string text = "\"";
  for (char byte : Utf8Of(cp437)) {
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '"' || byte == '\\') {
      text.append("\\").append(1, byte);
    } else if (code < 0x20) {
      text.append("\\u00").append(1, kHexDigits[code >> 4]).append(1, kHexDigits[code & 0xF]);
    } else {
      text += byte;
    }
  }
  return text + "\"";
}

std::string JsonExport(ExportedBoards boards) {
  std::string text = "[\n";
  for (std::size_t at = 0; at < boards.size(); ++at) {
    AppendObject(text, boards[at]);
    text += at + 1 < boards.size() ? ",\n" : "\n";
  }
  return text + "]\n";
}

}  // namespace vinta::lists
