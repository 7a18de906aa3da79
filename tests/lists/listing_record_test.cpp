#include "lists/listing_record.h"

#include <gtest/gtest.h>

namespace vinta::lists {
namespace {

TEST(ListingRecord, KeysAndLineLengthsAtTheirLimits) {
  ListingAnswers shortest;
  shortest.phone = "201-555-1212";
  ListingAnswers longest = shortest;
  longest.speed = "1200 ";
  longest.access_key = std::string("$");
  longest.pc_pursuit = longest.starlink = longest.weekends = true;
  longest.comment = std::string("c");
  EXPECT_EQ(ListingKeys(shortest), "   ");
  EXPECT_EQ(ListingKeys(longest), "$ P S W");
  std::array<std::string, 4> lines = ListingLines(shortest);
  EXPECT_EQ(lines[0].size(), 77u);  // "Unkwn " is the longest speed text
  EXPECT_EQ(lines[1].size(), 67u);
  EXPECT_EQ(lines[2], "Comment: None");
  EXPECT_EQ(lines[3], std::string(78, '-'));
  lines = ListingLines(longest);
  EXPECT_EQ(lines[1].size(), 71u);
  EXPECT_EQ(lines[2].size(), 77u);
  longest.speed = "300 ";
  EXPECT_EQ(ListingLines(longest)[0].size(), 75u);
}

TEST(ListingRecord, FieldsArePaddedAndCutToTheirWidths) {
  auto blanks = [](std::size_t count) { return std::string(count, ' '); };
  ListingAnswers plain;
  plain.phone = "201-555-1212";
  plain.name = "The Board";
  ListingAnswers full;
  full.phone = "609-555-0101";
  full.name = "The Longest Board Name Yet";  // 26 characters
  full.city = "Trenton, NJ";
  full.speed = "9600 ";
  full.modem = "USRobotics";
  full.disk_size = "1200";
  full.unit = " Gigs";
  full.access_key = "M";
  full.pc_pursuit = full.weekends = true;
  full.comment = "Fast";
  struct Case {
    const char* what;
    ListingAnswers answers;
    std::array<std::string, 3> lines;
  };
  const Case cases[] = {
      {"what the questionnaire leaves unanswered", plain,
       {"  Phone: 201-555-1212" + blanks(8) + "City,St: Not Available" + blanks(5) + " Modem: Unkwn Baud   ",
        "   Name: The Board" + blanks(11) + "   Size: N/A Megs" + blanks(11) + " Keys:    ", "Comment: None"}},
      {"every answer given, the long ones cut", full,
       {"  Phone: 609-555-0101" + blanks(8) + "City,St: Trenton, NJ" + blanks(7) + " Modem: 9600 USRobot",
        "   Name: The Longest Board Na   Size: 120 Gigs" + blanks(11) + " Keys: M P  W",
        "Comment: Fast" + blanks(64)}},
  };
  for (const Case& c : cases) {
    std::array<std::string, 4> lines = ListingLines(c.answers);
    for (std::size_t n = 0; n < c.lines.size(); ++n) EXPECT_EQ(lines[n], c.lines[n]) << c.what << ", line " << n + 1;
    EXPECT_EQ(ListingRecordBytes(c.answers),
              c.lines[0] + "\r\n" + c.lines[1] + "\r\n" + c.lines[2] + "\r\n" + std::string(78, '-') + "\r\n")
        << c.what;
  }
}

}  // namespace
}  // namespace vinta::lists
