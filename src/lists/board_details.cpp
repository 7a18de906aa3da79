#include "lists/board_details.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "lists/board_record.h"

namespace vinta::lists {
namespace {

constexpr std::string_view kFormatTitle = "#BBSVINTA-DETAILS 1";
constexpr std::array<std::string_view, 14> kFieldNames = {"name",     "telnet",   "ssh",      "rlogin",      "web",
                                                          "location", "software", "sysop",    "comment",     "listed",
                                                          "tries",    "answers",  "answered", "silent_since"};
// The fields of the first format, which every line holds; a later field that a
// line lacks is empty.
constexpr std::size_t kFirstFormatFields = 13;

void AppendEscaped(std::string& line, std::string_view field) {
  for (char byte : field) {
    switch (byte) {
      case '\\': line += "\\\\"; break;
      case '\t': line += "\\t"; break;
      case '\r': line += "\\r"; break;
      case '\n': line += "\\n"; break;
      default: line += byte;
    }
  }
}

// The fields of a line, their escapes undone. An escape of any other byte is that
// byte, so that no line is refused for a backslash a hand put in.
std::vector<std::string> FieldsOf(std::string_view line) {
  std::vector<std::string> fields(1);
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char byte = line[at];
    if (byte == '\t') {
      fields.emplace_back();
    } else if (byte == '\\' && at + 1 < line.size()) {
      const char escaped = line[++at];
      fields.back() += escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped == 'n' ? '\n' : escaped;
    } else {
      fields.back() += byte;
    }
  }
  return fields;
}

std::optional<std::int64_t> CountOf(std::string_view text) {
  std::int64_t count = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, count);
  if (text.empty() || error != std::errc() || stop != end || count < 0) return std::nullopt;
  return count;
}

std::string Numbered(std::int64_t number, const std::string& what) {
  return "line " + std::to_string(number) + " " + what;
}

// The entry of a line, or why it is none.
std::optional<BoardDetails> EntryOf(std::string_view line, std::string& why) {
  std::vector<std::string> fields = FieldsOf(line);
  if (fields.size() < kFirstFormatFields) {
    why = "has " + std::to_string(fields.size()) + " fields, not " + std::to_string(kFirstFormatFields);
    return std::nullopt;
  }
  fields.resize(std::max(fields.size(), kFieldNames.size()));
  const std::optional<std::int64_t> tries = CountOf(fields[10]);
  const std::optional<std::int64_t> answers = CountOf(fields[11]);
  if (!tries || !answers) {
    why = "gives a count that is no number";
    return std::nullopt;
  }
  return BoardDetails{std::move(fields[0]),
                      std::move(fields[1]),
                      std::move(fields[2]),
                      std::move(fields[3]),
                      std::move(fields[4]),
                      std::move(fields[5]),
                      std::move(fields[6]),
                      std::move(fields[7]),
                      std::move(fields[8]),
                      std::move(fields[9]),
                      *tries,
                      *answers,
                      std::move(fields[12]),
                      std::move(fields[13])};
}

}  // namespace

BoardDetails DetailsOf(const InternetBoard& board, std::string listed) {
  BoardDetails details;
  details.name = Trimmed(board.name);
  if (!board.host.empty()) details.telnet = AddressText(board);
  details.ssh = board.ssh;
  details.rlogin = board.rlogin;
  details.web = Trimmed(board.web);
  details.location = Trimmed(board.location);
  details.software = Trimmed(board.software);
  details.sysop = Trimmed(board.sysop);
  details.comment = Trimmed(board.comment);
  details.listed = std::move(listed);
  return details;
}

std::string DetailsHeader() {
  std::string line(kFormatTitle);
  for (std::string_view name : kFieldNames) line.append("\t").append(name);
  return line + "\n";
}

std::string DetailsLine(const BoardDetails& details) {
  const std::string tries = std::to_string(details.tries);
  const std::string answers = std::to_string(details.answers);
  const std::array<std::string_view, kFieldNames.size()> fields = {
      details.name,     details.telnet,      details.ssh,     details.rlogin, details.web, details.location,
      details.software, details.sysop,       details.comment, details.listed, tries,       answers,
      details.answered, details.silent_since};
  std::string line;
  for (std::size_t at = 0; at < fields.size(); ++at) {
    if (at > 0) line += '\t';
    AppendEscaped(line, fields[at]);
  }
  return line + "\n";
}

DetailsText ReadDetails(std::string_view text) {
  DetailsText read;
  const std::vector<std::string_view> lines = TextLines(text);
  if (lines.empty() || !lines.front().starts_with(kFormatTitle)) {
    read.damage = "line 1 does not begin " + std::string(kFormatTitle);
    return read;
  }
  for (std::size_t at = 1; at < lines.size(); ++at) {
    std::string why;
    std::optional<BoardDetails> entry = EntryOf(lines[at], why);
    if (!entry) {
      read.damage = Numbered(static_cast<std::int64_t>(at + 1), why);
      read.boards.clear();
      return read;
    }
    read.boards.push_back(std::move(*entry));
  }
  return read;
}

std::string SearchedText(const BoardDetails& details) {
  std::string text;
  for (std::string_view field :
       {std::string_view(details.name), std::string_view(details.telnet), std::string_view(details.ssh),
        std::string_view(details.rlogin), std::string_view(details.web), std::string_view(details.location),
        std::string_view(details.software), std::string_view(details.sysop), std::string_view(details.comment)})
    text.append(field).append("\n");
  return text;
}

}  // namespace vinta::lists
