/*
 * Checks which texts count as an area code, then plays a caller's searches and compares the bytes
 * sent back. A search test writes the list, queues the answers in the order of the menus, calls
 * Run and only then reads the replies by position. In these scripts the area code gets reply 5 and
 * the answer after it reply 6, so a question added before them shifts the indexes. Three sizes lie
 * behind the expected text: records of 79 bytes, pages of 20 records and blocks of 250.
 */
#include "search/area_search.h"

#include <gtest/gtest.h>


#include "list_scenario.h"

namespace vinta::search {
namespace {

using testing::BoardRecord;
using testing::BoardRecords;

// Every code that the list converter keeps can be searched: the codes of a 1995
// national list (310, 334, 410, 510, 520, 610, 810 ...) as well as the older ones.
TEST(AreaSearch, AcceptsEveryThreeDigitCodeThatAListHolds) {
  // 201 is the lowest code here and 919 the highest; 200 and 920 in the next table lie just
  // outside.
  for (const char* code : {"201", "212", "609", "919", "301", "817", "310", "334", "410", "510", "520", "610", "810",
                           "250", "210", "905"})
    EXPECT_TRUE(IsValidAreaCode(code)) << code;
  // The rest would slip past a check that only parsed a number: 6E2 read as a float is 600, which
  // is in range, and " 21" has three characters but only two digits.
  for (const char* code : {"200", "920", "199", "000", "999", "20", "2010", "2O1", "2 1", " 21", "21 ", "2E2", "6E2",
                           "+21", "-21", "2.1", "", "ABC"})
    EXPECT_FALSE(IsValidAreaCode(code)) << code;
}

// The 212 boards come first and must be passed over, so the page holds the 310 group alone.
TEST(AreaSearch, FindsTheBoardsOfACodeIntroducedAfter1991) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("212", "NY", "City", 2) + BoardRecords("310", "CA", "Beach", 2));
  list.ChooseList();
  list.Answer("A");
  list.Answer("310");
  list.Run();
  const std::string expected = "\r\n" + PageTop("Searching for boards in area code 310....") + kErase +
                               Shown(BoardRecords("310", "CA", "Beach", 2)) +
                               Summary("[ End of list for boards in area code 310 ]");
  EXPECT_EQ(Head(list.last(), expected), expected);
}

// A refused code asks again instead of leaving the search; only the empty answer goes back to the
// search menu.
TEST(AreaSearch, InvalidCodeIsRefusedAndAnEmptyAnswerLeaves) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3));
  list.ChooseList();
  list.Answer("A");
  list.Answer("2O1");
  list.Answer("");
  list.Run();
  const std::string prompt = "\nEnter a 3 Digit Area Code ([ENTER] to quit)? ";
  EXPECT_EQ(list.replies()[5], "\r\n\nInvalid area code, try again\r\n" + prompt);
  // 28 bytes are two line ends (4) and the first 24 characters of the menu.
  EXPECT_EQ(list.replies()[6].substr(0, 28), "\r\n\r\nSearch this list by (A)r") << "an empty line, no pause";
}

// For 201 the progress text is empty, yet the erase sequence is still sent before the first
// record.
TEST(AreaSearch, ShowsTheGroupUnderTheTitlesWithAProgressLineExceptFor201) {
  const std::string records = BoardRecords("201", "NJ", "Jersey", 3) + BoardRecords("609", "NJ", "South", 2) +
                              BoardRecords("212", "NY", "City", 2) + BoardRecords("609", "NJ", "Late", 1);
  struct Case {
    std::string code;
    std::string progress;
    std::string group;
  };
  const Case cases[] = {
      {"201", "", BoardRecords("201", "NJ", "Jersey", 3)},
      {"609", "Searching for boards in area code 609....", BoardRecords("609", "NJ", "South", 2)},
  };
  for (const Case& c : cases) {
    ListScenario list;
    list.WriteSearchableList(records);
    list.ChooseList();
    list.Answer("A");
    list.Answer(c.code);
    list.Run();
    // The group's end stops the scan: the late 609 board is never reached.
    std::string expected = "\r\n" + PageTop(c.progress) + kErase + Shown(c.group) +
                           Summary("[ End of list for boards in area code " + c.code + " ]");
    EXPECT_EQ(list.last().substr(0, expected.size()), expected) << c.code;
  }
}

// The erase comes even when no record follows, so the summary does not land behind the progress
// text.
TEST(AreaSearch, CodeWithoutBoardsErasesTheProgressLine) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "South", 4));
  list.ChooseList();
  list.Answer("A");
  list.Answer("212");
  list.Run();
  std::string expected = "\r\n" + PageTop("Searching for boards in area code 212....") + kErase +
                         Summary("[ No boards listed in area code 212 ]");
  EXPECT_EQ(list.last().substr(0, expected.size()), expected);
}

// The prompt comes as soon as 20 records are shown, before the search knows whether a 21st exists.
// Here none does, so the next page holds nothing but the summary, and its top has no progress
// text.
TEST(AreaSearch, MorePromptAfterTheTwentiethRecordAndWhatTheAnswersDo) {
  const std::string group = BoardRecords("609", "NJ", "South", 20);
  const std::string summary = Summary("[ End of list for boards in area code 609 ]");
  const std::string first_page = "\r\n" + PageTop("Searching for boards in area code 609....") + kErase +
                                 Shown(group) + kMore;
  for (const char* answer : {"Y", ""}) {
    ListScenario list;
    list.WriteSearchableList(group + BoardRecords("212", "NY", "City", 2));
    list.ChooseList();
    list.Answer("A");
    list.Answer("609");
    list.Answer(answer);
    list.Run();
    EXPECT_EQ(list.replies()[5], first_page) << answer;
    std::string next_page = kErase + PageTop("") + summary;
    EXPECT_EQ(list.replies()[6].substr(0, next_page.size()), next_page) << "a fresh page, then the summary";
  }
}

TEST(AreaSearch, NoStopsTheSearchAndNonStopScrollsTheRest) {
  const std::string group = BoardRecords("609", "NJ", "South", 50);
  ListScenario stopped;
  stopped.WriteSearchableList(group);
  stopped.ChooseList();
  stopped.Answer("A");
  stopped.Answer("609");
  stopped.Answer("N");
  stopped.Run();
  // The 22 bytes after the erase are one line end (2) and "Search this list by " (20); a summary
  // would stand in their place.
  EXPECT_EQ(stopped.replies()[6].substr(0, kErase.size() + 22), kErase + "\r\nSearch this list by ")
      << "no summary: an empty line and the search menu";

  ListScenario non_stop;
  non_stop.WriteSearchableList(group);
  non_stop.ChooseList();
  non_stop.Answer("A");
  non_stop.Answer("609");
  non_stop.Answer("NS");
  non_stop.Run();
  // Skipping 20 * 79 = 1580 bytes leaves records 21 to 50. These 30 are more than a page, so a
  // second prompt after record 40 would break the match.
  std::string rest = kErase + Shown(group.substr(20 * 79)) + Summary("[ End of list for boards in area code 609 ]");
  EXPECT_EQ(non_stop.replies()[6].substr(0, rest.size()), rest);
}

TEST(AreaSearch, BlockBoundariesAndListLengthsDoNotChangeTheResult) {
  struct Case {
    int before;  // records of other codes before the group
    int after;
  };
  // Shorter than a block; the group ending one exact block; straddling the boundary;
  // ending a list of two exact blocks (the extra read finds the end).
  const Case cases[] = {{3, 2}, {245, 0}, {247, 248}, {495, 0}};
  // With 250 records to a block, 245 + 5 fills one block. After 247 others the group is records
  // 248 to 252, three in the first block and two in the second. 495 + 5 = 500 fills two blocks.
  for (const Case& c : cases) {
    const std::string group = BoardRecords("609", "NJ", "South", 5);
    ListScenario list;
    list.WriteSearchableList(BoardRecords("201", "NJ", "North", c.before) + group +
                             BoardRecords("212", "NY", "City", c.after));
    list.ChooseList();
    list.Answer("A");
    list.Answer("609");
    list.Run();
    std::string expected = kErase + Shown(group) + Summary("[ End of list for boards in area code 609 ]");
    EXPECT_NE(list.last().find(expected), std::string::npos) << c.before << "+5+" << c.after;
  }
}

// The three 609 boards would match at the right column; an unusable one gives the ordinary summary
// for no boards, not an error. 0.3 is below the first position but not zero, so the list can still
// be searched, and 40000 is beyond a signed 16-bit number.
TEST(AreaSearch, ColumnThatNamesNoPositionNeverMatches) {
  for (const char* column : {"0.3", "78", "40000"}) {
    ListScenario list;
    list.WriteSearchableList(BoardRecords("609", "NJ", "South", 3));
    // Written after WriteSearchableList, so that this column is the one in force when Run starts.
    list.Write("VINTA.BBS", testing::CatalogLine(column, "46", "USBBS.LST", "Odd column"));
    list.ChooseList();
    list.Answer("A");
    list.Answer("609");
    list.Run();
    EXPECT_NE(list.last().find("[ No boards listed in area code 609 ]"), std::string::npos) << column;
  }
}

// The list has 300 records, so the search needs a second block, and that read fails.
TEST(AreaSearch, FailedBlockReadEndsWithTheReadErrorAtTheSearchMenu) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "South", 300));
  list.ChooseList();
  list.Answer("A");
  list.Answer("609");
  // The disk fails right after the list's first block.
  list.scenario.files().FailReadsAfter("C:\\LIST\\USBBS.LST", 250 * 79);
  // NS keeps further prompts out of the reply, so that the records and the notice arrive in one
  // piece.
  list.Answer("NS");
  list.Run();
  const std::string& rest = list.replies()[6];
  std::string error = "\nJohn, Error reading C:\\LIST\\USBBS.LST - Please tell Sysop\n\r\n";
  // Records 1 to 20 went out with the first page; the block's other 230 start at number 21.
  std::string expected = kErase + Shown(BoardRecords("609", "NJ", "South", 230, 21)) + error;
  EXPECT_EQ(rest.substr(0, expected.size()), expected) << "the records of the first block, then the notice";
  EXPECT_NE(rest.find("Search this list by", expected.size()), std::string::npos);
  // The way out through the error must close the list as well.
  EXPECT_FALSE(list.door().list_handle.IsOpen());
}

}  // namespace
}  // namespace vinta::search
