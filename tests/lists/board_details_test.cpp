/*
 * Checks the text form of board details: a header line, then a line a board with its fields parted
 * by tabs. DetailsHeader and DetailsLine write the text and ReadDetails reads it back, so the
 * tests compare whole lines as well as single fields. Damage comes back as a message with a line
 * number, and then without boards. SearchedText is checked by itself.
 */
#include "lists/board_details.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vinta::lists {
namespace {

// The name holds a backslash, a tab, a CR and a line feed, which would be mistaken for escapes,
// separators or line ends if written raw. The comment is longer than 65536 bytes, and rlogin stays
// empty among filled fields.
BoardDetails Sample() {
  BoardDetails details;
  details.name = "The Very Long Named Board \\ of Tabs\tand\r\nLines";
  details.telnet = "b0.a-rather-long-domain.example.org:2323";
  details.ssh = "[2001:db8::1]:22";
  details.web = "https://example.org/bbs";
  details.location = "Austin, TX";
  details.software = "Synchronet BBS";
  details.sysop = "Joe";
  details.comment = std::string(70000, 'c');
  details.listed = "2027-01-04";
  details.tries = 5;
  details.answers = 3;
  details.answered = "2027-01-03";
  details.silent_since = "2027-01-04";
  return details;
}

TEST(BoardDetails, EveryFieldComesBackWholeThroughTheFile) {
  const BoardDetails sample = Sample();
  BoardDetails empty;
  const std::string text = DetailsHeader() + DetailsLine(sample) + DetailsLine(empty);
  // The separators and line ends in the name are escaped: one line a board.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  EXPECT_NE(DetailsLine(sample).find("Board \\\\ of Tabs\\tand\\r\\nLines\t"), std::string::npos);
  const DetailsText read = ReadDetails(text);
  ASSERT_EQ(read.damage, "");
  ASSERT_EQ(read.boards.size(), 2u);
  // A field that DetailsLine left out would be missing on both sides here and go unnoticed, so
  // several fields are also compared directly.
  EXPECT_EQ(DetailsLine(read.boards[0]), DetailsLine(sample));
  EXPECT_EQ(read.boards[0].name, sample.name);
  EXPECT_EQ(read.boards[0].comment.size(), 70000u);
  EXPECT_EQ(read.boards[0].tries, 5);
  EXPECT_EQ(read.boards[0].answered, "2027-01-03");
  EXPECT_EQ(read.boards[0].silent_since, "2027-01-04");
  EXPECT_EQ(DetailsLine(read.boards[1]), DetailsLine(empty));
}

// Details written before the silence was kept end at answered: they read as
// boards that are not silent, and are written again with the field.
TEST(BoardDetails, AFileOfTheFirstFormatReadsWithoutASilence) {
  const std::string first_header =
      "#BBSVINTA-DETAILS 1\tname\ttelnet\tssh\trlogin\tweb\tlocation\tsoftware\tsysop\tcomment\tlisted\ttries\tanswers"
      "\tanswered\n";
  EXPECT_EQ(DetailsHeader(), first_header.substr(0, first_header.size() - 1) + "\tsilent_since\n");
  // Thirteen fields: name, telnet, seven empty ones from ssh to comment, then listed, tries,
  // answers and answered. Written again, the line gains one tab for the empty fourteenth.
  const DetailsText read = ReadDetails(first_header + "Echo\tb.org:23\t\t\t\t\t\t\t\t2026-01-01\t4\t1\t2026-02-02\n");
  ASSERT_EQ(read.damage, "");
  ASSERT_EQ(read.boards.size(), 1u);
  EXPECT_EQ(read.boards[0].answered, "2026-02-02");
  EXPECT_EQ(read.boards[0].silent_since, "");
  EXPECT_EQ(DetailsLine(read.boards[0]), "Echo\tb.org:23\t\t\t\t\t\t\t\t2026-01-01\t4\t1\t2026-02-02\t\n");
}

TEST(BoardDetails, ADamagedFileGivesNoBoardsAndSaysWhere) {
  const std::string good = DetailsLine(Sample());
  struct Case {
    const char* name;
    std::string text;
    std::string damage;  // empty: read
  } cases[] = {
      {"no header", good, "line 1 does not begin #BBSVINTA-DETAILS 1"},
      {"empty", "", "line 1 does not begin #BBSVINTA-DETAILS 1"},
      {"a line cut short", DetailsHeader() + good + "Name\tb.org:23\n", "line 3 has 2 fields, not 13"},
      {"a blank line", DetailsHeader() + "\n" + good, "line 2 has 1 fields, not 13"},
      {"a count of letters", DetailsHeader() + "N\t\t\t\t\t\t\t\t\t\tfive\t0\t\n", "line 2 gives a count that is no number"},
      {"a later format's extra field", DetailsHeader() + "N\t\t\t\t\t\t\t\t\t\t1\t0\t\t\tnew\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DetailsText read = ReadDetails(c.text);
    EXPECT_EQ(read.damage, c.damage);
    EXPECT_EQ(read.boards.empty(), !c.damage.empty());
  }
}

TEST(BoardDetails, TheSearchedTextHoldsEveryWordButNoTextAcrossTwoFields) {
  BoardDetails details = Sample();
  details.name = "Echo";
  details.telnet = "bbs.example.org:23";
  const std::string text = SearchedText(details);
  for (const char* word : {"Echo", "bbs.example.org:23", "[2001:db8::1]:22", "https://example.org/bbs", "Austin, TX",
                           "Synchronet BBS", "Joe", "ccc"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  // Name and telnet are neighbours, so joined without a separator they would give Echobbs, a match
  // that stands in neither field.
  EXPECT_EQ(text.find("Echobbs"), std::string::npos);
  EXPECT_EQ(text.find("2027"), std::string::npos) << "dates and counts are not the board's words";
}

}  // namespace
}  // namespace vinta::lists
