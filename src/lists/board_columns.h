// The columns of an internet board's 79-byte record in a searchable list, which
// the conversion writes and the connection to a board reads.
//
//   columns  1-19  the board's name (cut)
//           21-50  host:port, its start and "..." when longer (the list's
//                  details hold it whole); "ssh:" or "rlogin:" before the
//                  address of a board without telnet
//           52-62  the location, without its state (cut)
//           64-65  the two-letter state or province code, when the location ends in one
//           67-75  the software (cut)
//           76-78  blank: the catalog's area-code column, where no digits ever stand
//              79  the status of the board, blank until a probe fills it: + it
//                  answered, - it did not
#pragma once

#include <cstddef>

namespace vinta::lists {

// Every list's record, a phone board's as an internet board's, without its line end.
inline constexpr std::size_t kRecordBytes = 79;

inline constexpr int kNameColumn = 1;
inline constexpr std::size_t kNameWidth = 19;
inline constexpr int kAddressColumn = 21;
// The room an address has, port included. A caller's listing gives it the same
// room; a longer address of a converted list is shown cut, with a mark.
inline constexpr std::size_t kAddressWidth = 30;
inline constexpr int kLocationColumn = 52;
inline constexpr std::size_t kLocationWidth = 11;
inline constexpr int kStateColumn = 64;
inline constexpr int kSoftwareColumn = 67;
inline constexpr std::size_t kSoftwareWidth = 9;
inline constexpr int kBlankAreaColumn = 76;
inline constexpr int kStatusColumn = 79;

}  // namespace vinta::lists
