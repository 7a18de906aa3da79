/*
 * Pins how a column written as text becomes a number, how a field is cut from a record, and how a
 * run of records is searched for a code. The last test takes FieldAt as its yardstick, so it
 * proves something only while the first one holds.
 */
#include "search/list_record.h"

#include <gtest/gtest.h>

#include <string>

#include "session/list_scan_state.h"

namespace vinta::search {
namespace {

TEST(ListRecord, FieldsOutsideTheRecordAreEmpty) {
  const std::string record = "0123456789";
  struct Case {
    std::int16_t column;
    std::size_t width;
    std::string field;
  };
  // Columns count from 1: column 8 with width 3 ends exactly on the tenth byte, while column 9
  // would need an eleventh and gives nothing, not "89".
  const Case cases[] = {{1, 3, "012"}, {8, 3, "789"}, {9, 3, ""}, {0, 3, ""}, {-4, 2, ""}, {11, 1, ""}};
  for (const Case& c : cases) EXPECT_EQ(FieldAt(record, c.column, c.width), c.field) << c.column;
}

TEST(ListRecord, ColumnsAreRoundedAndTooLargeOnesNameNoPosition) {
  // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2; 40000 exceeds the 16-bit
  // limit of 32767.
  const std::pair<const char*, std::int16_t> cases[] = {{"33", 33}, {"0.3", 0}, {"0.5", 0}, {"1.5", 2},
                                                        {"-3", -3}, {"junk", 0}, {"40000", 0}};
  for (auto [text, column] : cases) EXPECT_EQ(ColumnNumber(text), column) << text;
}

// The in-place pass agrees with taking each record and comparing its field.
TEST(ListRecord, RecordsBeforeCodeFindsWhatFieldAtWould) {
  std::string records;
  for (const char* area : {"201", "212", "201", "NJ9", "415"}) {
    std::string record(session::kListRecordBytes, ' ');
    record.replace(33, 3, area);
    record.replace(76, 3, area);
    records += record;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(records.data());
  struct Case {
    std::string code;
    std::int16_t column;
  };
  // Index 33 above is column 34 here. "NJ" matches the start of "NJ9" after 3 records, "999"
  // matches none and gives 5, and the empty code matches at once and gives 0.
  const Case cases[] = {{"212", 34}, {"415", 34}, {"999", 34}, {"NJ", 34}, {"21", 34}, {"415", 77},
                        {"415", 78}, {"41", 78}, {"201", 0}, {"201", -2}, {"", 34}};
  for (const Case& c : cases) {
    std::size_t expected = 0;
    while (expected < 5 &&
           FieldAt(std::string_view(records).substr(expected * session::kListRecordBytes, session::kListRecordBytes),
                   c.column, c.code.size()) != c.code)
      ++expected;
    EXPECT_EQ(RecordsBeforeCode(c.code, c.column, bytes, 5), expected) << c.code << " at " << c.column;
  }
  // The count is relative to the pointer passed: from the second record on, 212 comes first and
  // 201 next, so 1.
  EXPECT_EQ(RecordsBeforeCode("201", 34, bytes + session::kListRecordBytes, 4), 1u);
}

}  // namespace
}  // namespace vinta::search
