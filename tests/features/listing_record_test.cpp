/*
 * Checks the listing record without a door: the key letters, the lengths of the four lines at
 * their extremes, and the phone number rule.
 */
#include "features/listing_record.h"

#include <gtest/gtest.h>

#include "features/questionnaire.h"

namespace vinta::features {
namespace {

TEST(ListingRecord, KeysAndLineLengthsAtTheirLimits) {
  ListingAnswers shortest;
  shortest.phone = "201-555-1212";
  ListingAnswers longest = shortest;
  longest.speed = "1200 ";
  longest.access_key = "$";
  longest.pc_pursuit = longest.starlink = longest.weekends = true;
  longest.comment = "c";
  EXPECT_EQ(ListingKeys(shortest), "   ");
  // The access key comes first, then each of the three flags adds a blank and its letter, or two
  // blanks' worth less one: a single blank when unset. Hence 3 characters for no keys and 7 for
  // all.
  EXPECT_EQ(ListingKeys(longest), "$ P S W");
  std::array<std::string, 4> lines = ListingLines(shortest);
  EXPECT_EQ(lines[0].size(), 77u);  // "Unkwn " is the longest speed text
  EXPECT_EQ(lines[1].size(), 67u);
  EXPECT_EQ(lines[2], "Comment: None");
  EXPECT_EQ(lines[3], std::string(78, '-'));
  lines = ListingLines(longest);
  EXPECT_EQ(lines[1].size(), 71u);
  EXPECT_EQ(lines[2].size(), 77u);
  // The speed text is not padded: "Unkwn " has 6 characters and gives 77, "300 " has 4 and gives
  // 75.
  longest.speed = "300 ";
  EXPECT_EQ(ListingLines(longest)[0].size(), 75u);
}

TEST(ListingRecord, PhoneNumbers) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The form is 3-3-4 digits with both hyphens, and no group may be all zeros, though 001 passes.
  const Case cases[] = {
      {"201-555-1212", true}, {"999-999-9999", true}, {"001-001-0001", true},
      {"201-5551212 ", false}, {"201-555-121", false}, {"000-555-1212", false},
      {"201-000-1212", false}, {"201-555-0000", false}, {"201 555 1212", false},
      {"ABC-555-1212", false}, {"201-555-12123", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsListingPhoneNumber(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace vinta::features
