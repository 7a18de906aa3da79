// A CSV export of a BBS list whose first line names its columns, in any order:
//
//   bbsName,bbsSysop,TelnetAddress,bbsPort,sshPort,WebAddress,location,software
//   "Joe's ""Best"" BBS",Joe,bbs.example.com,23,,,"Austin, TX",Mystic
//
// A field in double quotes may hold commas and, doubled, quotes. One record a
// line: a line break inside quotes is not read as part of the field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "maintenance/internet_board.h"

namespace vinta::maintenance {

// The fields of one CSV line.
std::vector<std::string> CsvFields(std::string_view line);

// The first line that is not blank has a comma and names at least one column that
// ReadBoardCsv knows.
bool LooksLikeBoardCsv(std::string_view text);

// The boards of the export. Column names are matched without regard to case,
// blanks, "_" or "-", and with a leading "bbs" taken off: name / boardname / bbs,
// telnetaddress / address / host / hostname / telnet, port / telnetport,
// location / city, software; others (sshPort, WebAddress ...) are ignored. An
// export without a name or an address column is unusable. A row without an address
// is not telnet; one whose port or host cannot be used is a problem at its line.
BoardReading ReadBoardCsv(std::string_view text);

}  // namespace vinta::maintenance
