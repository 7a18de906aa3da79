/*
 * Runs whole door sessions over small lists and checks what the caller is sent when he searches by
 * text. A test writes its list, chooses it and queues the answers in the order of the questions:
 * T, the text, the scope and, for an area code or a state, the code. Run then plays them, and only
 * afterwards are the replies compared. The reply to T has index 4, so the reply to the text is 5
 * and the one to the scope 6; an added or dropped answer shifts all later indexes.
 */
#include <gtest/gtest.h>

#include "list_scenario.h"

namespace vinta::search {
namespace {

using testing::BoardRecord;
using testing::BoardRecords;

// The scope question for a list with a state column. The text stands in capitals here even when
// the caller typed it in small letters.
const std::string kScope = "\nSearch for [ MODEM ] in (A)rea code, \r\n(S)tate, (E)ntire list, ([ENTER] to quit)? ";

TEST(TextSearch, TextsOfUpToFifteenCharactersAreAccepted) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "South", 2));
  list.ChooseList();
  list.Answer("T");
  // Sixteen characters are refused and the same question comes again, so the next answer is a
  // second try at the text and not a scope.
  list.Answer("SIXTEEN CHARS XX");
  list.Answer("FIFTEEN CHARS X");
  list.Run();
  EXPECT_EQ(list.replies()[5],
            "\r\n\nToo many characters (15 max)\r\n\nEnter text to search (15 characters max) ([ENTER] to quit)? ");
  const std::string accepted = "\r\n\nSearch for [ FIFTEEN CHARS X ]";
  EXPECT_EQ(list.replies()[6].substr(0, accepted.size()), accepted);
}

TEST(TextSearch, EntireListFindsTheTextInAnyCase) {
  const std::string upper = BoardRecord("609", "NJ", "The MODEM Shop");
  const std::string mixed = BoardRecord("212", "NY", "Modem Madness");
  const std::string lower = BoardRecord("716", "NY", "modem land");
  ListScenario list;
  list.WriteSearchableList(upper + BoardRecords("201", "NJ", "North", 3) + mixed + lower);
  list.ChooseList();
  list.Answer("T");
  list.Answer("modem");
  list.Answer("E");
  list.Run();
  EXPECT_EQ(list.replies()[5], "\r\n" + kScope);
  // The three North records between the first two matches leave no trace in the output. An erasure
  // comes before the first match and again before the summary; what follows the summary is not
  // compared.
  std::string expected = "\r\n" + PageTop("Searching for MODEM in entire list...") + kErase + Shown(upper) +
                         Shown(mixed + lower) + kErase + Summary("[ End of search for MODEM in entire list ]");
  EXPECT_EQ(list.replies()[6].substr(0, expected.size()), expected);
}

TEST(TextSearch, BlanksAroundTheTextAreIgnoredAndBlanksAloneMatchNothing) {
  const std::string with_x = BoardRecord("609", "NJ", "Xanadu");
  ListScenario letter;
  letter.WriteSearchableList(BoardRecords("201", "NJ", "North", 2) + with_x);
  letter.ChooseList();
  letter.Answer("T");
  // The blanks do not take part in the match but stay in the text that is shown, so the summary
  // has three blanks before the X: its own and the two typed.
  letter.Answer("  X");
  letter.Answer("E");
  letter.Run();
  EXPECT_NE(letter.last().find(kErase + Shown(with_x) + kErase + Summary("[ End of search for   X in entire list ]")),
            std::string::npos);

  ListScenario blanks;
  blanks.WriteSearchableList(BoardRecords("201", "NJ", "North", 2));
  blanks.ChooseList();
  blanks.Answer("T");
  // Three blanks are not an empty answer, so the scope is still asked for. An empty string is
  // contained in any record, so a text trimmed to nothing needs a rule of its own: it matches
  // none. The summary shows five blanks, the three typed between its own two.
  blanks.Answer("   ");
  blanks.Answer("E");
  blanks.Run();
  EXPECT_NE(blanks.last().find(kErase + Summary("[ No match for     found in entire list ]")), std::string::npos);
}

// The progress line comes back once 100 records have gone by without a match; a
// block read counts as one record.
TEST(TextSearch, EntireListShowsProgressAfterAHundredRecordsWithoutAMatch) {
  struct Case {
    int first, second;  // 1-based positions of the two matches
    int searching_lines;
  };
  // From 5 to 104 there are 98 records without a match and one block read, 99 in all, so no line;
  // 105 makes it 100. From 200 to 299 there are also 98, but two block reads bring them to 100,
  // while 298 stops at 99. The long gap up to 300 still shows the line only once.
  const Case cases[] = {{5, 104, 0}, {5, 105, 1}, {5, 300, 1}, {200, 298, 0}, {200, 299, 1}};
  for (const Case& c : cases) {
    std::string records;
    for (int n = 1; n <= 400; ++n)
      records += n == c.first || n == c.second ? BoardRecord("609", "NJ", "Target " + std::to_string(n))
                                               : BoardRecord("201", "NJ", "Board " + std::to_string(n));
    ListScenario list;
    list.WriteSearchableList(records);
    list.ChooseList();
    list.Answer("T");
    list.Answer("target");
    list.Answer("E");
    list.Answer("NS");
    list.Run();
    // The search output is split between the replies to E and to NS, so the two are joined before
    // the gap between the matches is cut out.
    std::string output = list.replies()[6] + list.replies()[7];
    std::size_t first = output.find("Target " + std::to_string(c.first));
    std::size_t second = output.find("Target " + std::to_string(c.second));
    // Must hold before the cut: with the second match missing, the piece would run on to the end
    // of the output and count lines outside the gap.
    ASSERT_NE(second, std::string::npos) << c.first << " " << c.second;
    std::string between = output.substr(first, second - first);
    EXPECT_EQ(CountOf(between, "Searching...."), c.searching_lines) << c.first << " " << c.second;
    if (c.searching_lines == 1) {
      EXPECT_NE(between.find("Searching...." + kErase), std::string::npos) << "overwritten by the match";
    }
  }
}

TEST(TextSearch, WithinAnAreaCodeOrAState) {
  const std::string records = BoardRecords("609", "NJ", "South", 3) + BoardRecord("609", "NJ", "Modem Place") +
                              BoardRecords("212", "NY", "City", 2);
  struct Case {
    std::string scope, code, summary;
  };
  // An area code that is in the list ends with End of search even without a match, as 212 does. A
  // state without a match says No match although the list has boards there, as NY does.
  const Case cases[] = {
      {"A", "609", "[ End of search for MODEM in area code 609 ]"},
      {"A", "212", "[ End of search for MODEM in area code 212 ]"},  // the code is there, the text is not
      {"A", "716", "[ No match for MODEM found in area code 716 ]"},
      {"S", "NJ", "[ End of search for MODEM in NJ ]"},
      {"S", "NY", "[ No match for MODEM found in NY ]"},
  };
  for (const Case& c : cases) {
    ListScenario list;
    list.WriteSearchableList(records);
    list.ChooseList();
    list.Answer("T");
    list.Answer("MODEM");
    list.Answer(c.scope);
    list.Answer(c.code);
    list.Run();
    EXPECT_NE(list.last().find(Summary(c.summary)), std::string::npos) << c.scope << c.code;
    bool shown = list.last().find("Modem Place") != std::string::npos;
    // The summary alone does not tell whether a board was shown: 212 says End of search without
    // one, hence the exception.
    EXPECT_EQ(shown, c.summary.find("End of search") != std::string::npos && c.code != "212") << c.scope << c.code;
  }
}

// A fifteen-character text makes progress lines longer than the 46 columns of the
// plain ones: each is blanked whole, also where no record of the group matched.
TEST(TextSearch, LongProgressLinesAreErasedWhole) {
  const std::string text = "FIFTEEN CHARS X";
  const std::string match = BoardRecord("212", "NY", "Fifteen Chars X");
  struct Case {
    std::string scope, code, progress, after_erase;
  };
  const Case cases[] = {
      {"A", "212", "Searching for FIFTEEN CHARS X in area code 212....", Shown(match)},
      {"A", "609", "Searching for FIFTEEN CHARS X in area code 609....",
       Summary("[ End of search for FIFTEEN CHARS X in area code 609 ]")},
      {"E", "", "Searching for FIFTEEN CHARS X in entire list...", Shown(match)},
  };
  for (const Case& c : cases) {
    ListScenario list;
    list.WriteSearchableList(BoardRecords("609", "NJ", "South", 2) + match);
    list.ChooseList();
    list.Answer("T");
    list.Answer(text);
    list.Answer(c.scope);
    // The entire list has no code to ask for; an extra answer would go to a later question.
    if (!c.code.empty()) list.Answer(c.code);
    list.Run();
    const std::string erase = std::string("\r").append(c.progress.size(), ' ').append("\r");
    const std::string expected = "\r\n" + PageTop(c.progress) + erase + c.after_erase;
    EXPECT_EQ(Head(list.last(), expected), expected) << c.scope << c.code;
  }
}

TEST(TextSearch, ScopePromptWithoutStateColumnAndTheTextForgottenAfterwards) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "South", 2), "0");
  list.ChooseList();
  list.Answer("T");
  list.Answer("south");
  list.Answer("S");
  list.Answer("A");
  list.Answer("609");
  // The same session searches the same code again, now without T. A text left over from the first
  // search would turn the last summary into End of search for SOUTH.
  list.Answer("A");
  list.Answer("609");
  list.Run();
  const std::string scope = "\nSearch for [ SOUTH ] in (A)rea code, \r\n(E)ntire list, ([ENTER] to quit)? ";
  EXPECT_EQ(list.replies()[5], "\r\n" + scope);
  EXPECT_EQ(list.replies()[6], "\r\n" + scope) << "no state column: S asks again";
  EXPECT_NE(list.replies()[8].find("[ End of search for SOUTH in area code 609 ]"), std::string::npos);
  EXPECT_NE(list.replies()[10].find("[ End of list for boards in area code 609 ]"), std::string::npos);
}

TEST(TextSearch, EmptyAnswersLeaveWithoutAPause) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "South", 2));
  list.ChooseList();
  list.Answer("T");
  // The first empty answer is given to the text question, the later one to the scope question.
  // Both lead straight back to the menu, whose first 23 characters are compared, so a pause in
  // between would show up in front of them.
  list.Answer("");
  list.Answer("T");
  list.Answer("X");
  list.Answer("");
  list.Run();
  EXPECT_EQ(list.replies()[5].substr(0, 23), "\r\n\r\nSearch this list by");
  EXPECT_EQ(list.replies()[8].substr(0, 23), "\r\n\r\nSearch this list by");
  EXPECT_FALSE(list.door().session.search.TextMode);
}

}  // namespace
}  // namespace vinta::search
