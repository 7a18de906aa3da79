#include "lists/board_record.h"

#include <algorithm>
#include <array>

#include "lists/board_columns.h"
#include "machine/ascii_case.h"

namespace vinta::lists {
namespace {

constexpr std::array<std::string_view, 64> kStateCodes = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS",
    "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY",
    "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV",
    "WI", "WY", "DC", "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};

constexpr std::array<std::string_view, 2> kCountries = {"USA", "CANADA"};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& byte : upper) byte = static_cast<char>(machine::UpperAscii(static_cast<unsigned char>(byte)));
  return upper;
}

std::string_view WithoutSeparator(std::string_view text) {
  while (!text.empty() && (text.back() == ',' || text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The text without a last word that is one of words, and the comma or blanks before it.
std::string_view WithoutLastWord(std::string_view text, auto words, std::string* taken = nullptr) {
  const std::size_t start = text.find_last_of(", \t");
  if (start == std::string_view::npos) return text;
  const std::string word = Upper(text.substr(start + 1));
  if (std::find(words.begin(), words.end(), word) == words.end()) return text;
  if (taken != nullptr) *taken = word;
  return WithoutSeparator(text.substr(0, start + 1));
}

// Writes text at the 1-based column, cut to width.
void Put(std::string& record, int column, std::string_view text, std::size_t width) {
  text = text.substr(0, width);
  std::transform(text.begin(), text.end(), record.begin() + (column - 1),
                 [](char byte) { return static_cast<unsigned char>(byte) < 32 ? ' ' : byte; });
}

// The status column's word for a board not tried, the widest of its marks.
constexpr std::string_view kBlankMark = "(blank)";

// A line of the status column's legend: each mark in one column and its meaning in
// the next, two blanks past the widest mark.
std::string LegendItem(std::string_view mark, std::string_view meaning) {
  std::string line = "  " + std::string(mark);
  line.resize(2 + kBlankMark.size() + 2, ' ');
  return line + std::string(meaning) + "\r\n";
}

}  // namespace

std::string AddressText(const InternetBoard& board) { return board.host + ":" + std::to_string(board.port); }

// A host as HostProblem takes it holds no blank and no colon outside an IPv6
// address's brackets, and the port is digits: so the address has no blanks at its
// ends, no scheme and no slash after it, and reads as itself; the port as
// AddressText writes it has no zero in front.
bool IsHostPort(std::string_view address) {
  const AddressParts parts = SplitAddress(address);
  return parts.has_port && HostProblem(parts.host).empty() && PortNumber(parts.port) != 0 && parts.port.front() != '0';
}

std::optional<InternetBoard> HostPortOf(std::string_view address) {
  if (!IsHostPort(address)) return std::nullopt;
  const AddressParts parts = SplitAddress(address);
  InternetBoard board;
  board.host = parts.host;
  board.port = PortNumber(parts.port);
  return board;
}

std::string MainAddress(const InternetBoard& board) {
  if (!board.host.empty()) return AddressText(board);
  if (!board.ssh.empty()) return std::string(kSshMark) + board.ssh;
  return std::string(kRloginMark) + board.rlogin;
}

std::string ColumnAddress(std::string_view address) {
  if (address.size() <= kAddressWidth) return std::string(address);
  return std::string(address.substr(0, kAddressWidth - kGoesOnMark.size())) + std::string(kGoesOnMark);
}

LocationParts SplitState(std::string_view location) {
  location = WithoutLastWord(Trimmed(location), kCountries);
  LocationParts place;
  place.rest = WithoutLastWord(location, kStateCodes, &place.state);
  return place;
}

std::string BoardRecord(const InternetBoard& board) {
  std::string record(kRecordBytes, ' ');
  const LocationParts place = SplitState(board.location);
  Put(record, kNameColumn, Trimmed(board.name), kNameWidth);
  Put(record, kAddressColumn, ColumnAddress(MainAddress(board)), kAddressWidth);
  Put(record, kLocationColumn, place.rest, kLocationWidth);
  Put(record, kStateColumn, place.state, 2);
  Put(record, kSoftwareColumn, Trimmed(board.software), kSoftwareWidth);
  return record;
}

std::string_view RecordAddress(std::string_view record) {
  if (record.size() < kAddressColumn - 1) return {};
  return Trimmed(record.substr(kAddressColumn - 1, kAddressWidth));
}

std::string StatusLegend() {
  return std::string(
             "The last column of each board tells whether the board answered when it was\r\n"
             "last tried:\r\n"
             "\r\n") +
         LegendItem(std::string(1, kAnsweredMark), "the board answered: a telnet connection to it could be opened") +
         LegendItem(std::string(1, kSilentMark), "no answer: the board did not answer in time, refused the") +
         LegendItem("", "connection, or its name could not be found") + LegendItem(kBlankMark, "not tried yet");
}

std::string BoardTitles() {
  std::string titles(kSoftwareColumn - 1 + kSoftwareWidth, ' ');
  Put(titles, kNameColumn, "BBS Name", kNameWidth);
  Put(titles, kAddressColumn, "Telnet Address", kAddressWidth);
  Put(titles, kLocationColumn, "Location", kLocationWidth);
  Put(titles, kStateColumn, "St", 2);
  Put(titles, kSoftwareColumn, "Software", kSoftwareWidth);
  return std::string(Trimmed(titles));
}

std::string InternetCatalogEntry(const std::string& list_name, const std::string& description) {
  std::string quoted = description;
  std::replace(quoted.begin(), quoted.end(), '"', '\'');
  return std::to_string(kBlankAreaColumn) + "," + std::to_string(kStateColumn) + ",\"telnet:" + list_name + "\",\"" +
         quoted + "\"";
}

}  // namespace vinta::lists
