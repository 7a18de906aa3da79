/*
 * Builds a JSON array by appending to one string. The pieces make a valid array when the head
 * comes first, then the boards with indexes from 0, then the tail. Text values go through the
 * CP437 to UTF-8 conversion with JSON's escapes, numbers stand bare, and an empty date becomes
 * null.
 */
#include "lists/json_export.h"

#include <array>

namespace vinta::lists {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

// The cast matters where char is signed: a CP437 byte from 0x80 up would be negative there and be
// taken for a control character.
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

// The string's text between its quotes.
void AppendJsonText(std::string& text, std::string_view cp437) {
  AppendUtf8Escaped(text, cp437, kJsonSpecial, AppendJsonEscape);
}

void AppendJsonDate(std::string& text, std::string_view date) {
  if (date.empty()) {
    text.append("null");
  } else {
    AppendJsonString(text, date);
  }
}

}  // namespace

void AppendJsonString(std::string& text, std::string_view cp437) {
  text += '"';
  AppendJsonText(text, cp437);
  text += '"';
}

void JsonForm::AppendHead(std::string& text, std::size_t /*boards*/) const { text.append("[\n"); }

// The string members one after the other: each one's closing quote, the next
// one's name and its opening quote go in one append.
void JsonForm::AppendBoard(std::string& text, const ExportedView& board, std::size_t index) const {
  const DetailsView& details = board.details;
  // A value is written without quotes of its own, so the order of these rows is part of the
  // syntax: the first opening starts the object, and the last value's quote is closed by the
  // "listed" text below.
  const std::array<std::pair<std::string_view, std::string_view>, 10> strings = {
      {{"{\"name\":\"", details.name},
       {"\",\"telnet\":\"", details.telnet},
       {"\",\"ssh\":\"", details.ssh},
       {"\",\"rlogin\":\"", details.rlogin},
       {"\",\"web\":\"", details.web},
       {"\",\"location\":\"", details.location},
       {"\",\"software\":\"", details.software},
       {"\",\"sysop\":\"", details.sysop},
       {"\",\"comment\":\"", details.comment},
       {"\",\"status\":\"", StatusWord(board.status)}}};
  // The comma goes before a board and not after it, as JSON allows none after the last.
  if (index > 0) text.append(",\n");
  for (const auto& [opening, value] : strings) {
    text.append(opening);
    AppendJsonText(text, value);
  }
  text.append("\",\"listed\":");
  AppendJsonDate(text, details.listed);
  text.append(",\"tries\":");
  AppendNumber(text, details.tries);
  text.append(",\"answers\":");
  AppendNumber(text, details.answers);
  text.append(",\"answered\":");
  AppendJsonDate(text, details.answered);
  text += '}';
}

// The last object has no line end of its own, so the tail adds one; with no boards the head's line
// end is enough and the result is "[\n]\n".
void JsonForm::AppendTail(std::string& text, std::size_t boards) const { text.append(boards > 0 ? "\n]\n" : "]\n"); }

}  // namespace vinta::lists
