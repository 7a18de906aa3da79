#include "lists/board_details.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "lists/board_record.h"

namespace vinta::lists {
namespace {

constexpr std::string_view kFormatTitle = "#BBSVINTA-DETAILS 1";
constexpr std::array<std::string_view, kDetailsFields> kFieldNames = {
    "name",  "telnet",  "ssh",    "rlogin", "web",     "location", "software",
    "sysop", "comment", "listed", "tries",  "answers", "answered", "silent_since"};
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

// The fields of a line that the format knows, and how many the line holds.
struct LineFields {
  std::array<std::string_view, kDetailsFields> texts{};
  std::size_t count = 0;
};

constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

// The eight bytes from bytes on as a word, the first the lowest, on any machine.
std::uint64_t WordAt(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The high bit of each byte of the word that is a tab. A byte is a tab when
// xored with one it is zero: its low seven bits add nothing to 0x7F, and its
// high bit is clear.
std::uint64_t TabBits(std::uint64_t word) {
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
  constexpr std::uint64_t kTabs = 0x0909090909090909;
  const std::uint64_t xored = word ^ kTabs;
  return ~(((xored & kLowBits) + kLowBits) | xored | kLowBits);
}

// The fields of a line without escapes, as the line holds them. Fields are short:
// the tabs are found eight bytes at a look rather than by a search for each.
LineFields PlainFields(std::string_view line) {
  LineFields fields;
  std::size_t from = 0;
  const auto field_ends_at = [&](std::size_t end) {
    if (fields.count < kDetailsFields) fields.texts[fields.count] = std::string_view(line.data() + from, end - from);
    ++fields.count;
    from = end + 1;
  };
  std::size_t at = 0;
  for (; at + kWordBytes <= line.size(); at += kWordBytes)
    for (std::uint64_t tabs = TabBits(WordAt(line.data() + at)); tabs != 0; tabs &= tabs - 1)
      field_ends_at(at + static_cast<std::size_t>(std::countr_zero(tabs)) / 8);
  for (; at < line.size(); ++at)
    if (line[at] == '\t') field_ends_at(at);
  field_ends_at(line.size());
  return fields;
}

// The field at from with its escapes undone into unescaped; where the next
// begins. An escape of any other byte is that byte, so that no line is refused
// for a backslash a hand put in; an escaped tab is text, not the field's end.
std::size_t UnescapeField(std::string_view line, std::size_t from, std::string& unescaped) {
  unescaped.clear();
  std::size_t at = from;
  for (; at < line.size() && line[at] != '\t'; ++at) {
    const char byte = line[at];
    if (byte == '\\' && at + 1 < line.size()) {
      const char escaped = line[++at];
      unescaped += escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped == 'n' ? '\n' : escaped;
    } else {
      unescaped += byte;
    }
  }
  return at + 1;
}

LineFields FieldsUnescaped(std::string_view line, UnescapedFields& unescaped) {
  LineFields fields;
  std::string unknown;  // a field of a later format, passed over
  for (std::size_t from = 0; from <= line.size(); ++fields.count) {
    std::string& room = fields.count < kDetailsFields ? unescaped[fields.count] : unknown;
    from = UnescapeField(line, from, room);
    if (fields.count < kDetailsFields) fields.texts[fields.count] = room;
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

}  // namespace

std::string ReadDetailsEntry(std::string_view line, DetailsView& entry, UnescapedFields& unescaped) {
  // Most lines hold no escape: their fields are taken straight from the line.
  const LineFields fields =
      line.find('\\') == std::string_view::npos ? PlainFields(line) : FieldsUnescaped(line, unescaped);
  if (fields.count < kFirstFormatFields)
    return "has " + std::to_string(fields.count) + " fields, not " + std::to_string(kFirstFormatFields);
  const std::array<std::string_view, kDetailsFields>& texts = fields.texts;
  const std::optional<std::int64_t> tries = CountOf(texts[10]);
  const std::optional<std::int64_t> answers = CountOf(texts[11]);
  if (!tries || !answers) return "gives a count that is no number";
  entry = {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5],  texts[6],
           texts[7], texts[8], texts[9], *tries,   *answers, texts[12], texts[13]};
  return "";
}

std::string DetailsHeaderDamage(std::string_view first_line) {
  if (first_line.starts_with(kFormatTitle)) return "";
  return "line 1 does not begin " + std::string(kFormatTitle);
}

std::string DetailsLineDamage(std::int64_t number, const std::string& why) {
  return "line " + std::to_string(number) + " " + why;
}

std::string DetailsCountDamage(std::size_t boards, std::int64_t records) {
  return "holds " + std::to_string(boards) + " boards for the list's " + std::to_string(records);
}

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
  read.damage = DetailsHeaderDamage(lines.empty() ? "" : lines.front());
  DetailsView entry;
  UnescapedFields unescaped;
  for (std::size_t at = 1; at < lines.size() && read.damage.empty(); ++at) {
    const std::string why = ReadDetailsEntry(lines[at], entry, unescaped);
    if (!why.empty()) {
      read.damage = DetailsLineDamage(static_cast<std::int64_t>(at + 1), why);
      read.boards.clear();
    } else {
      read.boards.push_back(WithTexts<std::string>(entry));
    }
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
