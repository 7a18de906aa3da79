/*
 * Turns the lines of a CSV export into boards handed to a BoardSink, one line at a time. The first
 * line that is not blank is the header: it is matched against a table of known names and leaves
 * the place of each known column in places_. Later lines are split the same way and read through
 * those places, so the header must come before its rows and End after the last line. A header that
 * cannot serve is reported as unusable for the whole export, a bad row only as a problem at its
 * line.
 */
#include "lists/board_csv.h"

#include <array>
#include <optional>

#include "machine/ascii_case.h"

namespace vinta::lists {
namespace {

// The values index CsvColumnPlaces, so they run from 0 without gaps and kCount stays last.
enum class Column {
  kName,
  kAddress,
  kPort,
  kLocation,
  kSoftware,
  kSysop,
  kWeb,
  kComment,
  kSshAddress,
  kSshPort,
  kRloginAddress,
  kRloginPort,
  kCount
};
// The header gives the array's size without seeing the enum; a column added to one alone stops the
// build here.
static_assert(static_cast<std::size_t>(Column::kCount) == kCsvColumns);

struct ColumnName {
  std::string_view name;
  Column column;
};

// Names must stand here as LookupName leaves them, or they never match. The count must equal the
// entries: a spare one would have an empty name and mean kName, and a header cell without letters
// or digits would match it.
constexpr std::array<ColumnName, 27> kColumnNames = {{{"name", Column::kName},
                                                      {"bbs", Column::kName},
                                                      {"boardname", Column::kName},
                                                      {"telnetaddress", Column::kAddress},
                                                      {"address", Column::kAddress},
                                                      {"host", Column::kAddress},
                                                      {"hostname", Column::kAddress},
                                                      {"telnet", Column::kAddress},
                                                      {"port", Column::kPort},
                                                      {"telnetport", Column::kPort},
                                                      {"location", Column::kLocation},
                                                      {"city", Column::kLocation},
                                                      {"software", Column::kSoftware},
                                                      {"sysop", Column::kSysop},
                                                      {"web", Column::kWeb},
                                                      {"webaddress", Column::kWeb},
                                                      {"website", Column::kWeb},
                                                      {"url", Column::kWeb},
                                                      {"comment", Column::kComment},
                                                      {"description", Column::kComment},
                                                      {"notes", Column::kComment},
                                                      {"sshaddress", Column::kSshAddress},
                                                      {"ssh", Column::kSshAddress},
                                                      {"sshport", Column::kSshPort},
                                                      {"rloginaddress", Column::kRloginAddress},
                                                      {"rlogin", Column::kRloginAddress},
                                                      {"rloginport", Column::kRloginPort}}};

// A column's name as it is looked up: lower case, letters and digits only, a
// leading "bbs" taken off ("bbsName" is "name", "BBS Software" is "software").
std::string LookupName(std::string_view header) {
  std::string name;
  for (char byte : header) {
    const auto letter = static_cast<unsigned char>(byte);
    if (machine::IsAsciiLetter(letter) || (letter >= '0' && letter <= '9'))
      name += static_cast<char>(machine::LowerAscii(letter));
  }
  // A bare "bbs" stays whole, since the table knows it as a name column.
  if (name.starts_with("bbs") && name.size() > 3) name.erase(0, 3);
  return name;
}

std::optional<Column> ColumnOf(std::string_view header) {
  const std::string name = LookupName(header);
  for (const ColumnName& known : kColumnNames)
    if (known.name == name) return known.column;
  return std::nullopt;
}

// The first of two columns of one meaning counts.
CsvColumnPlaces PlacesOf(const std::vector<std::string>& headers) {
  CsvColumnPlaces places;
  // 0 is a real place, the first column, so absence needs a value below it.
  places.fill(-1);
  for (std::size_t at = 0; at < headers.size(); ++at) {
    const std::optional<Column> column = ColumnOf(headers[at]);
    if (!column) continue;
    int& place = places[static_cast<std::size_t>(*column)];
    // With "address,port,host" the address is read from place 0 only, even in rows where that
    // field is empty and host is not.
    if (place < 0) place = static_cast<int>(at);
  }
  return places;
}

// The result is a view into fields, which must outlive it. A column the header lacks and a row
// that ends early both read as empty.
std::string_view Field(const std::vector<std::string>& fields, const CsvColumnPlaces& places, Column column) {
  const int place = places[static_cast<std::size_t>(column)];
  if (place < 0 || static_cast<std::size_t>(place) >= fields.size()) return {};
  return Trimmed(fields[static_cast<std::size_t>(place)]);
}

// The address of another service: its own column, else the telnet host when the
// row gives that service a port.
std::string_view OtherAddress(std::string_view own, std::string_view port, std::string_view telnet) {
  if (!own.empty() || port.empty()) return own;
  // The telnet text may carry its own port: "bbs.example.com:2323" with SSH port 22 gives
  // "bbs.example.com", to be joined with 22.
  return SplitAddress(telnet).host;
}

// Adds each service that has an address to the board and returns the first problem, or empty text.
// Services taken before a problem stay in the board, which ReadRow then drops.
std::string TakeServices(const std::vector<std::string>& fields, const CsvColumnPlaces& places, InternetBoard& board) {
  auto field = [&](Column column) { return Field(fields, places, column); };
  const std::string_view telnet = field(Column::kAddress);
  struct Wanted {
    std::string_view address;
    std::string_view port;
    Service service;
  };
  const std::array<Wanted, 3> wanted = {{
      {telnet, field(Column::kPort), Service::kTelnet},
      {OtherAddress(field(Column::kSshAddress), field(Column::kSshPort), telnet), field(Column::kSshPort),
       Service::kSsh},
      {OtherAddress(field(Column::kRloginAddress), field(Column::kRloginPort), telnet), field(Column::kRloginPort),
       Service::kRlogin},
  }};
  for (const Wanted& each : wanted) {
    // A port without any address to go with it is passed over, not reported.
    if (each.address.empty()) continue;
    if (std::string problem = TakeAddress(each.address, each.port, board, each.service); !problem.empty())
      return problem;
  }
  return "";
}

// Each row ends in exactly one call to the sink: a problem, not telnet, or the board.
void ReadRow(const std::vector<std::string>& fields, const CsvColumnPlaces& places, std::int64_t line,
             BoardSink& sink) {
  InternetBoard board;
  board.line = line;
  board.name = Field(fields, places, Column::kName);
  board.location = Field(fields, places, Column::kLocation);
  board.software = Field(fields, places, Column::kSoftware);
  board.sysop = Field(fields, places, Column::kSysop);
  board.web = Field(fields, places, Column::kWeb);
  board.comment = Field(fields, places, Column::kComment);
  const std::string problem = TakeServices(fields, places, board);
  if (!problem.empty()) {
    sink.Problem({line, board.name + ": " + problem});
  } else if (!HasService(board)) {
    sink.NotTelnet();
  } else {
    sink.Board(board);
  }
}

}  // namespace

// There is always at least one field: an empty line gives one empty field, and a comma at the end
// adds another.
std::vector<std::string> CsvFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char byte = line[at];
    // Tested before the single quote, which would otherwise close the field. In "a""b",c the pair
    // gives one quote and the field stays open, so the fields are a"b and c.
    if (quoted && byte == '"' && at + 1 < line.size() && line[at + 1] == '"') {
      fields.back() += '"';
      ++at;
    } else if (byte == '"') {
      // A quote switches the state anywhere in a field and is not kept; one left open takes the
      // commas up to the line's end as text.
      quoted = !quoted;
    } else if (byte == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += byte;
    }
  }
  return fields;
}

// Judges only the first line that is not blank, though blank ones count in the line number. One
// known column is enough here; Line also demands a name and a telnet address.
std::string WhyNotBoardCsv(const std::vector<std::string_view>& lines) {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (Trimmed(lines[at]).empty()) continue;
    const std::string line = "line " + std::to_string(at + 1);
    const std::vector<std::string> headers = CsvFields(lines[at]);
    if (headers.size() < 2) return line + ", the first, has no comma";
    for (const std::string& header : headers)
      if (ColumnOf(header)) return "";
    return line + ", the first, names no column of a board list";
  }
  return "no header line";
}

void CsvReader::Line(std::string_view line, std::int64_t number) {
  if (Trimmed(line).empty()) return;
  if (header_read_) {
    ReadRow(CsvFields(line), places_, number, sink_);
    return;
  }
  // Set before the columns are checked, so the next line is a row whatever the checks find.
  header_read_ = true;
  places_ = PlacesOf(CsvFields(line));
  if (places_[static_cast<std::size_t>(Column::kName)] < 0) {
    sink_.Unusable("line " + std::to_string(number) + ": the header names no board name column");
  } else if (places_[static_cast<std::size_t>(Column::kAddress)] < 0) {
    sink_.Unusable("line " + std::to_string(number) + ": the header names no telnet address column");
  }
}

void CsvReader::LongLine(std::string_view /*start*/, std::int64_t number) {
  if (header_read_) {
    sink_.Problem(LongLineProblem(number));
  } else {
    sink_.Unusable("line " + std::to_string(number) + ": the header is longer than " + std::to_string(kListLineCap) +
                   " bytes");
  }
}

void CsvReader::End() {
  // Rows went to the sink as they came, so nothing is left to hand over; a header without rows
  // ends with no complaint.
  if (!header_read_) sink_.Unusable("no header line");
}

}  // namespace vinta::lists
