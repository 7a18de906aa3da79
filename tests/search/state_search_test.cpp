/*
 * Plays whole caller sessions against a small list written by the test and compares what the door
 * sends back. Answers are only queued at first; Run plays them, so replies can be read only after
 * it. Each answer has a numbered reply, while last() gives the final one. The checks compare only
 * the start of a results page, so what follows the summary line is left open.
 */
#include "search/state_search.h"

#include <gtest/gtest.h>

#include "list_scenario.h"

namespace vinta::search {
namespace {

using testing::BoardRecords;

TEST(StateSearch, CodesAreTwoCapitalLetters) {
  for (const char* code : {"NJ", "ZZ", "AA"}) EXPECT_TRUE(IsStateCode(code)) << code;
  // "[" is the character directly after Z in ASCII, so "[A" catches a range check that reaches one
  // too far.
  for (const char* code : {"N1", "1J", "N ", "N", "NJX", "[A"}) EXPECT_FALSE(IsStateCode(code)) << code;
}

TEST(StateSearch, WrongLengthAsksAgainSilentlyAndANonLetterIsRefused) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "South", 2));
  list.ChooseList();
  list.Answer("S");
  list.Answer("N");
  list.Answer("NJX");
  list.Answer("N1");
  list.Answer("nj");
  list.Run();
  const std::string prompt = "\nEnter 2 Letter State Code ([ENTER] to quit)? ";
  // Reply 4 is the prompt that S brings, so the four codes after it are answered by replies 5 to
  // 8.
  EXPECT_EQ(list.replies()[5], "\r\n" + prompt);
  EXPECT_EQ(list.replies()[6], "\r\n" + prompt);
  EXPECT_EQ(list.replies()[7], "\r\n\nInvalid state code, try again\r\n" + prompt);
  // nj is NJ, which has no progress line.
  std::string expected = "\r\n" + PageTop("") + kErase + Shown(BoardRecords("609", "NJ", "South", 2)) + kErase +
                         Summary("[ End of list for boards in NJ ]");
  EXPECT_EQ(list.replies()[8].substr(0, expected.size()), expected);
}

TEST(StateSearch, EachRunOfMatchesLeavesASearchingLineForTheNextToOverwrite) {
  const std::string first_run = BoardRecords("212", "NY", "City", 3);
  const std::string second_run = BoardRecords("716", "NY", "Buffalo", 1);
  ListScenario list;
  list.WriteSearchableList(BoardRecords("201", "NJ", "North", 2) + first_run + BoardRecords("609", "NJ", "South", 2) +
                           second_run);
  list.ChooseList();
  list.Answer("S");
  list.Answer("NY");
  list.Run();
  // The NJ records between the two NY runs are passed over unseen. The first run leaves
  // "Searching...." behind it, the second run's first record erases that line, and the last
  // erasure clears the line left before the summary.
  std::string expected = "\r\n" + PageTop("Searching for boards in NY....") + kErase + Shown(first_run) +
                         "Searching...." + kErase + Shown(second_run) + kErase +
                         Summary("[ End of list for boards in NY ]");
  EXPECT_EQ(list.last().substr(0, expected.size()), expected);
}

TEST(StateSearch, StateWithoutBoardsSaysSo) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("201", "NJ", "North", 2));
  list.ChooseList();
  list.Answer("S");
  list.Answer("TX");
  list.Run();
  std::string expected = "\r\n" + PageTop("Searching for boards in TX....") + kErase +
                         Summary("[ No listings for boards in TX ]");
  EXPECT_EQ(list.last().substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace vinta::search
