#include "search/list_record.h"

#include <gtest/gtest.h>

#include <random>

namespace vinta::search {
namespace {

TEST(ListRecord, FieldsOutsideTheRecordAreEmpty) {
  const std::string record = "0123456789";
  struct Case {
    std::int16_t column;
    std::size_t width;
    std::string field;
  };
  const Case cases[] = {{1, 3, "012"}, {8, 3, "789"}, {9, 3, ""}, {0, 3, ""}, {-4, 2, ""}, {11, 1, ""}};
  for (const Case& c : cases) EXPECT_EQ(FieldAt(record, c.column, c.width), c.field) << c.column;
}

TEST(ListRecord, ColumnsAreRoundedAndTooLargeOnesNameNoPosition) {
  const std::pair<const char*, std::int16_t> cases[] = {{"33", 33}, {"0.3", 0}, {"0.5", 0}, {"1.5", 2},
                                                        {"-3", -3}, {"junk", 0}, {"40000", 0}};
  for (auto [text, column] : cases) EXPECT_EQ(ColumnNumber(text), column) << text;
}

// Marking a whole block must agree with testing each record on its own, across
// record boundaries too.
TEST(ListRecord, MarkingABlockAgreesWithTestingEachRecord) {
  std::mt19937 random(79);
  const std::string alphabet = "aAbB@` \x01";
  for (int round = 0; round < 300; ++round) {
    int records = 1 + static_cast<int>(random() % kBlockRecords);
    std::string block;
    for (int n = 0; n < records * 79; ++n) block += alphabet[random() % alphabet.size()];
    std::string needle;
    for (std::size_t n = random() % 6; n > 0; --n) needle += alphabet[random() % alphabet.size()];
    RecordMarks marks;
    MarkRecordsHolding(needle, block, marks);
    for (int n = 0; n < records; ++n)
      ASSERT_EQ(marks[n], HoldsText(needle, std::string_view(block).substr(n * 79, 79)))
          << "round " << round << " record " << n << " needle [" << needle << "]";
    for (int n = records; n < kBlockRecords; ++n) ASSERT_FALSE(marks[n]);
  }
}

}  // namespace
}  // namespace vinta::search
