// A CSV export of a BBS list whose first line names its columns, in any order:
//
//   bbsName,bbsSysop,TelnetAddress,bbsPort,sshPort,WebAddress,location,software
//   "Joe's ""Best"" BBS",Joe,bbs.example.com,23,,,"Austin, TX",Mystic
//
// A field in double quotes may hold commas and, doubled, quotes. One record a
// line: a line break inside quotes is not read as part of the field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/internet_board.h"

namespace vinta::lists {

// The fields of one CSV line.
std::vector<std::string> CsvFields(std::string_view line);

// Why the lines are no CSV export: the first line that is not blank has no comma
// or names no column that CsvReader knows; empty when they are one.
std::string WhyNotBoardCsv(const std::vector<std::string_view>& lines);

// The columns that the reader knows: name, address, port, location, software.
inline constexpr std::size_t kCsvColumns = 12;
// Where each known column stands in a row; -1 for one the export lacks.
using CsvColumnPlaces = std::array<int, kCsvColumns>;

// The boards of the export. Column names are matched without regard to case,
// blanks, "_" or "-", and with a leading "bbs" taken off: name / boardname / bbs,
// telnetaddress / address / host / hostname / telnet, port / telnetport,
// location / city, software, sysop, web / webaddress / website / url, comment /
// description / notes, sshaddress / ssh, sshport, rloginaddress / rlogin,
// rloginport; others are ignored. An SSH or RLogin port without an address of its
// own is one of the telnet host. An export without a name or an address column,
// or whose header is too long to read, is unusable. A row without an address of
// any service is not telnet; one whose port or host cannot be used, or that is
// too long to read, is a problem at its line.
class CsvReader : public BoardReader {
 public:
  explicit CsvReader(BoardSink& sink) : sink_(sink) {}
  void Line(std::string_view line, std::int64_t number) override;
  void LongLine(std::string_view start, std::int64_t number) override;
  void End() override;

 private:
  BoardSink& sink_;
  CsvColumnPlaces places_{};
  bool header_read_ = false;
};

}  // namespace vinta::lists
