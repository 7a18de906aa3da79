// Searchable BBS lists for the tests and benchmarks of the list search: 79-byte
// records with the area code at column 33 and the state code at column 46.
#pragma once

#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace vinta::testing {

inline constexpr int kRecordAreaColumn = 33;
inline constexpr int kRecordStateColumn = 46;

// One record: the name (cut or padded to 30), two blanks, the phone number
// area-555-nnnn, a blank, the state, a blank, then rest; blanks to 79 bytes.
std::string BoardRecord(std::string_view area, std::string_view state, std::string_view name,
                        std::string_view rest = "2400 PCBoard", int number = 100);

// count records of one area code and state, named "<prefix> <n>" from first.
std::string BoardRecords(std::string_view area, std::string_view state, std::string_view prefix, int count,
                         int first = 1);

// The record of an internet board (as the conversion writes it): the name at
// column 1, host:port at 21, a location in Austin TX and Mystic software.
std::string InternetRecord(std::string_view name, std::string_view address);

// A board for a door process whose node 1 serves John Smith, a remote caller
// with 45 minutes: its catalog's only entry is the internet list NET.LST of the records.
void WriteInternetListBoard(const TempDir& board, const std::string& records);

// A list catalog line: area-code column, state column, file name, description.
std::string CatalogLine(std::string_view area_column, std::string_view state_column, std::string_view name,
                        std::string_view description);

}  // namespace vinta::testing
