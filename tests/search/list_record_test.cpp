/*
 * Pins how a field is cut from a record by a column counted from 1, and how a column's text
 * becomes a number.
 */
#include "search/list_record.h"

#include <gtest/gtest.h>

namespace vinta::search {
namespace {

TEST(ListRecord, FieldsOutsideTheRecordAreEmpty) {
  const std::string record = "0123456789";
  struct Case {
    std::int16_t column;
    std::size_t width;
    std::string field;
  };
  // Column 8 with width 3 ends on the tenth character; column 9 would need an eleventh and gives
  // nothing, not a shorter field.
  const Case cases[] = {{1, 3, "012"}, {8, 3, "789"}, {9, 3, ""}, {0, 3, ""}, {-4, 2, ""}, {11, 1, ""}};
  for (const Case& c : cases) EXPECT_EQ(FieldAt(record, c.column, c.width), c.field) << c.column;
}

TEST(ListRecord, ColumnsAreRoundedAndTooLargeOnesNameNoPosition) {
  // Halves go to the even number: 0.5 gives 0, 1.5 gives 2.
  const std::pair<const char*, std::int16_t> cases[] = {{"33", 33}, {"0.3", 0}, {"0.5", 0}, {"1.5", 2},
                                                        {"-3", -3}, {"junk", 0}, {"40000", 0}};
  for (auto [text, column] : cases) EXPECT_EQ(ColumnNumber(text), column) << text;
}

}  // namespace
}  // namespace vinta::search
