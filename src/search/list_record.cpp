/*
 * Turns catalog column text into positions and tests records for fields and text; a column that
 * does not fit becomes 0, which FieldAt answers with an empty field.
 */
#include "search/list_record.h"

#include "machine/number_value.h"
#include "session/list_scan_state.h"
#include "sys/case_free_search.h"
#include "sys/string_helpers.h"

namespace vinta::search {

std::int16_t ColumnNumber(std::string_view text) {
  std::int16_t column = 0;
  if (!machine::RoundToInt16(machine::NumberValue(text), column)) return 0;
  return column;
}

std::string_view FieldAt(std::string_view record, std::int16_t column, std::size_t width) {
  if (column < 1) return {};
  std::size_t start = static_cast<std::size_t>(column) - 1;
  // In 80 characters a field of width 3 fits at column 78 (77 + 3 = 80) but not at 79.
  if (start + width > record.size()) return {};
  return record.substr(start, width);
}

std::size_t RecordsBeforeText(std::string_view needle, const std::uint8_t* records, std::size_t count) {
  return sys::FirstRecordHolding(sys::WithoutOuterBlanks(needle), records, session::kListRecordBytes, count);
}

bool HoldsText(std::string_view needle, std::string_view record) {
  std::int16_t found = 0;
  sys::FindNoCase(needle, record, found);
  // FindNoCase reports a hit as -1.
  return found == -1;
}

}  // namespace vinta::search
