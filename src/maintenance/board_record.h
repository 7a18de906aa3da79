// The record of an internet board in a searchable list, and the catalog entry and
// column titles that serve such a list.
//
//   columns  1-19  the board's name (cut)
//           21-50  host:port (never cut: a longer one is refused)
//           52-62  the location, without its state (cut)
//           64-65  the two-letter state or province code, when the location ends in one
//           67-75  the software (cut)
//           76-78  blank: the catalog's area-code column, where no digits ever stand
//              79  the status of the board, blank until a probe fills it: + it
//                  answered, - it did not
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "features/telnet_address.h"
#include "maintenance/internet_board.h"

namespace vinta::maintenance {

inline constexpr int kNameColumn = 1;
inline constexpr std::size_t kNameWidth = 19;
inline constexpr int kAddressColumn = 21;
inline constexpr std::size_t kAddressWidth = features::kTelnetAddressWidth;
inline constexpr int kLocationColumn = 52;
inline constexpr std::size_t kLocationWidth = 11;
inline constexpr int kStateColumn = 64;
inline constexpr int kSoftwareColumn = 67;
inline constexpr std::size_t kSoftwareWidth = 9;
inline constexpr int kBlankAreaColumn = 76;
inline constexpr int kStatusColumn = 79;

// The marks of the status column.
inline constexpr char kAnsweredMark = '+';
inline constexpr char kSilentMark = '-';
inline constexpr char kNotTriedMark = ' ';

// "host:port" as the record shows it.
std::string AddressText(const InternetBoard& board);

// A location and the state or province it ends in: "Austin, TX" is "Austin" and
// "TX". A trailing ", USA" or ", Canada" is passed over; a location that ends in
// no code of the fifty states, DC or Canada's provinces and territories keeps its
// text and has no state.
struct LocationParts {
  std::string rest;
  std::string state;
};
LocationParts SplitState(std::string_view location);

// The board's 79-byte record; control bytes in its texts become blanks, so that
// every field stays in its column.
std::string BoardRecord(const InternetBoard& board);

// The record's address field, "host:port", without the blanks after it.
std::string_view RecordAddress(std::string_view record);

// What the marks of the status column mean, in the words of the list's .SYM
// companion, which callers read.
std::string StatusLegend();

// The column titles of the list's searches, for VINTA.HED.
std::string BoardTitles();

// The VINTA.BBS entry of a list of such records: searchable, with the state column.
std::string InternetCatalogEntry(const std::string& list_name, const std::string& description);

}  // namespace vinta::maintenance
