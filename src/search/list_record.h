// The fields of a searchable list's records and the catalog's column numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vinta::search {

// A catalog column (text read as a number, rounded). A value that does not fit a
// 16-bit integer names no position and gives 0.
int ColumnNumber(std::string_view text);

// The width characters of record from the 1-based column; empty when the column
// names no position or the field does not lie wholly inside the record, so such a
// column never matches a code.
std::string_view FieldAt(std::string_view record, int column, std::size_t width);

// The text search's test: needle (without its blank ends) occurs in record, folding
// only the letters a-z.
bool HoldsText(std::string_view needle, std::string_view record);

// How many of the count records laid end to end from records come before the
// first that HoldsText(needle, record); count when none does.
std::size_t RecordsBeforeText(std::string_view needle, const std::uint8_t* records, std::size_t count);

// How many of the count records laid end to end from records come before the first
// whose field at column (1-based) is code, byte for byte, as FieldAt(record, column,
// code.size()) == code tests it; count when none is. The fields are compared where
// they lie: the area and state searches pass a million records this way.
std::size_t RecordsBeforeCode(std::string_view code, int column, const std::uint8_t* records, std::size_t count);

}  // namespace vinta::search
