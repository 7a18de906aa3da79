/*
 * Works on the fixed-length records of a list: it cuts out fields by column and searches blocks of
 * records for a text or a code. Columns count from 1, and one that does not fit finds nothing.
 */
#include "search/list_record.h"

#include "machine/number_value.h"
#include "session/list_scan_state.h"
#include "sys/case_free_search.h"
#include "sys/string_helpers.h"

namespace vinta::search {

int ColumnNumber(std::string_view text) {
  std::int16_t column = 0;
  // A number too large for 16 bits gives 0, which FieldAt and RecordsBeforeCode refuse as a
  // column.
  if (!machine::RoundToInt16(machine::NumberValue(text), column)) return 0;
  return column;
}

std::string_view FieldAt(std::string_view record, int column, std::size_t width) {
  if (column < 1) return {};
  std::size_t start = static_cast<std::size_t>(column) - 1;
  // In a record of 80 characters, a width of 2 fits at column 79 but not at column 80.
  if (start + width > record.size()) return {};
  return record.substr(start, width);
}

std::size_t RecordsBeforeText(std::string_view needle, const std::uint8_t* records, std::size_t count) {
  return sys::FirstRecordHolding(sys::WithoutOuterBlanks(needle), records, session::kListRecordBytes, count);
}

std::size_t RecordsBeforeCode(std::string_view code, int column, const std::uint8_t* records, std::size_t count) {
  const std::size_t width = code.size();
  // An empty code matches at once, so no record comes before the match.
  if (width == 0) return 0;
  if (column < 1 || static_cast<std::size_t>(column) - 1 + width > session::kListRecordBytes) return count;
  const std::uint8_t* field = records + (column - 1);
  for (std::size_t index = 0; index < count; ++index, field += session::kListRecordBytes) {
    std::size_t same = 0;
    while (same < width && field[same] == static_cast<std::uint8_t>(code[same])) ++same;
    // The index of the first match is also the number of records before it; count means there was
    // none.
    if (same == width) return index;
  }
  return count;
}

bool HoldsText(std::string_view needle, std::string_view record) { return sys::FindNoCase(needle, record); }

}  // namespace vinta::search
