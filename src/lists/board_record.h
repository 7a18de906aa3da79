// The record of an internet board in a searchable list, and the catalog entry and
// column titles that serve such a list.
//
// Its columns: lists/board_columns.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lists/board_columns.h"
#include "lists/internet_board.h"

namespace vinta::lists {

// The marks of the status column.
inline constexpr char kAnsweredMark = '+';
inline constexpr char kSilentMark = '-';
inline constexpr char kNotTriedMark = ' ';

// The telnet "host:port"; ":23" alone for a board without telnet.
std::string AddressText(const InternetBoard& board);

// The telnet host and port of an address that is a "host:port" as AddressText
// writes it; none for any other text (a name without its port, a marked or cut
// address, a phone list's columns).
std::optional<InternetBoard> HostPortOf(std::string_view address);
// Whether it is one, without making the board.
bool IsHostPort(std::string_view address);

// The marks before the address of a board without telnet, and after the start of
// an address too long for the record's column. A marked or cut address is never a
// host:port, so the probe and the connection never take it for one.
inline constexpr std::string_view kSshMark = "ssh:";
inline constexpr std::string_view kRloginMark = "rlogin:";
inline constexpr std::string_view kGoesOnMark = "...";

// The board's first address: its telnet "host:port", else its SSH one after
// kSshMark, else its RLogin one after kRloginMark. No two boards of a list share it.
std::string MainAddress(const InternetBoard& board);

// The main address as the record's column holds it: whole when it fits, else its
// start and kGoesOnMark.
std::string ColumnAddress(std::string_view address);

// A location and the state or province it ends in: "Austin, TX" is "Austin" and
// "TX". A trailing ", USA" or ", Canada" is passed over; a location that ends in
// no code of the fifty states, DC or Canada's provinces and territories keeps its
// text and has no state.
struct LocationParts {
  std::string rest;
  std::string state;
};
LocationParts SplitState(std::string_view location);

// The board's 79-byte record, its texts cut to their columns and its address
// as ColumnAddress; control bytes in its texts become blanks, so that every
// field stays in its column.
std::string BoardRecord(const InternetBoard& board);

// The record's address field, without the blanks after it.
std::string_view RecordAddress(std::string_view record);

// What the marks of the status column mean, in the words of the list's .SYM
// companion, which callers read.
std::string StatusLegend();

// The column titles of the list's searches, for VINTA.HED.
std::string BoardTitles();

// The VINTA.BBS entry of a list of such records: searchable, with the state column.
std::string InternetCatalogEntry(const std::string& list_name, const std::string& description);

}  // namespace vinta::lists
