/*
 * Plays a caller who opens the catalog of lists, pages through it and chooses entries, and checks
 * the pages, prompts and notices sent back. A test writes the catalog and any list files first,
 * queues the answers, then calls Run and reads the replies. The S or D that opens the catalog gets
 * reply 2, so the first answer given at the catalog's prompt gets reply 3. NumbersShown and
 * OfferedOptions pick the entry numbers and the options out of a page, so that the paging cases
 * need not spell out whole screens.
 */
#include <gtest/gtest.h>

#include "list_scenario.h"

namespace vinta::search {
namespace {

using testing::CatalogLine;

// A catalog of plain lists named L1.TXT ... with the descriptions "List n".
std::string PlainCatalog(int entries) {
  std::string catalog;
  // The leading 0 makes an entry a plain list; the entries with 5 there are shown with the search
  // star.
  for (int n = 1; n <= entries; ++n) catalog += CatalogLine("0", "0", std::string("L").append(std::to_string(n)).append(".TXT"), std::string("List ").append(std::to_string(n)));
  return catalog;
}

// Ends at the comma because the options after it change from page to page.
const std::string kPrompt = "\nEnter # of list to see,";

// The entry numbers shown on a page, from the entry lines' number texts.
std::vector<int> NumbersShown(const std::string& page) {
  std::vector<int> numbers;
  // A right bar after padding matches too, but the six characters after it run into the next line
  // and do not end in a bracket, so it is skipped.
  for (std::size_t at = page.find(" \xba"); at != std::string::npos; at = page.find(" \xba", at + 1)) {
    std::string text = page.substr(at + 2, 6);
    if (text.back() != ')') continue;
    // std::stoi skips leading blanks but not a star: "  * 3)" becomes "    3)" and reads as 3,
    // stopping at the bracket.
    for (char& c : text)
      if (c == '*') c = ' ';
    numbers.push_back(std::stoi(text));
  }
  return numbers;
}

// Looks from the end, for the prompt the caller is left at. The result keeps its leading blank and
// last comma, as in " (L)ist,"; the text for a missing prompt matches no expected options.
std::string OfferedOptions(const std::string& reply) {
  std::size_t at = reply.rfind(kPrompt);
  if (at == std::string::npos) return "(no prompt)";
  std::size_t start = at + kPrompt.size();
  return reply.substr(start, reply.find(" (Q)uit? ", start) - start);
}

// A page holds 15 entries, so five C answers lead to entry 5 * 15 + 1 = 76. Numbers stop at 99,
// which leaves nine entries for the seventh page of the 120. A full page offers C even when
// nothing follows it, hence the case where C starts over.
TEST(Catalog, PagesOfFifteenUpToNinetyNineEntries) {
  struct Case {
    int entries;
    int continues;  // C answers after the first page
    int first_shown, last_shown;
    std::string options;
  };
  const Case cases[] = {
      {3, 0, 1, 3, " (L)ist,"},
      {15, 0, 1, 15, " (C)ontinue, (R)elist,"},
      {15, 1, 1, 15, " (C)ontinue, (R)elist,"},  // C at the end shows the first page again
      {16, 1, 16, 16, " (R)elist,"},
      {120, 5, 76, 90, " (C)ontinue, (R)elist,"},
      {120, 6, 91, 99, " (R)elist,"},
  };
  for (const Case& c : cases) {
    ListScenario list;
    list.Write("VINTA.BBS", PlainCatalog(c.entries));
    list.Answer("S");
    for (int n = 0; n < c.continues; ++n) list.Answer("C");
    list.Run();
    std::vector<int> shown = NumbersShown(list.last());
    ASSERT_FALSE(shown.empty()) << c.entries;
    EXPECT_EQ(shown.front(), c.first_shown) << c.entries << " after " << c.continues;
    EXPECT_EQ(shown.back(), c.last_shown) << c.entries << " after " << c.continues;
    // The count catches a number missing or repeated between the right first and last ones.
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(c.last_shown - c.first_shown + 1));
    EXPECT_EQ(OfferedOptions(list.last()), c.options) << c.entries << " after " << c.continues;
  }
}

TEST(Catalog, FrameAndEntriesByteForByteWithoutColour) {
  ListScenario list;
  list.Write("VINTA.BBS", CatalogLine("5", "0", "a.lst", "Searchable") + CatalogLine("0", "0", "b.txt", "Plain"));
  list.Answer("S");
  list.Run();
  // 23 on each side of the title fill the same 72 columns as the line below: 23 + 5 + 16 + 5 + 23.
  const std::string rule(23, '\xc4');
  const std::string expected =
      "\f\n   \xd6" + rule + "  [  " + "BBSVINTA ver 4.0" + "  ]  " + rule + "\xb7\r\n" +
      " \xd6\xc4\xbd" + std::string(72, ' ') + "\xd3\xc4\xb7\r\n" +
      " \xba  * 1) Searchable" + std::string(76 - 17, ' ') + "\xba\r\n" +
      " \xba    2) Plain" + std::string(76 - 12, ' ') + "\xba\r\n" +
      " \xd3\xc4\xb7" + std::string(72, ' ') + "\xd6\xc4\xbd\r\n" +
      "   \xd3" + std::string(22, '\xc4') + "  [  * = search enabled  ]  " + std::string(22, '\xc4') + "\xbd\r\n" +
      "\nEnter # of list to see, (L)ist, (Q)uit? ";
  // The line end after the caller's answer comes ahead of the form feed that starts the page. One
  // searchable entry of the two is enough to bring the legend.
  EXPECT_EQ(list.last(), "\r\n" + expected);
}

// The star sits two places before the number and moves left with a second digit, so that the
// brackets stay in line. After the 7 columns of number text and the 65 of description, 4 blanks
// remain.
TEST(Catalog, EntryLinesAreSeventyNineWideWithMarksAndCutDescriptions) {
  ListScenario list;
  std::string catalog;
  for (int n = 1; n <= 12; ++n) catalog += CatalogLine(n == 3 || n == 12 ? "5" : "0", "0", "X.LST", std::string(70, 'd'));
  list.Write("VINTA.BBS", catalog);
  list.Answer("S");
  list.Run();
  const std::string& page = list.last();
  EXPECT_NE(page.find(" \xba  * 3) " + std::string(65, 'd') + "    \xba\r\n"), std::string::npos);
  EXPECT_NE(page.find(" \xba * 12) " + std::string(65, 'd') + "    \xba\r\n"), std::string::npos);
  EXPECT_NE(page.find(" \xba   11) " + std::string(65, 'd') + "    \xba\r\n"), std::string::npos);
  EXPECT_EQ(page.find(std::string(66, 'd')), std::string::npos);
}

// Left bar, number and description each carry their own colour and reset. The padding and the
// right bar go together as the fourth piece, in the colour of the left bar; the padding is as wide
// as without colour.
TEST(Catalog, ColourModeSendsEntriesInFourColouredPieces) {
  ListScenario list(true);
  list.Write("VINTA.BBS", CatalogLine("5", "0", "a.lst", "Searchable"));
  list.Answer("S");
  list.Run();
  const std::string expected = "\x1b[31;40;1m \xba\x1b[0m\x1b[37;40;1m  * 1) \x1b[0m\x1b[36;40;1mSearchable\x1b[0m" +
                               std::string("\x1b[31;40;1m") + std::string(76 - 17, ' ') + "\xba\r\n";
  EXPECT_NE(list.last().find(expected), std::string::npos);
}

// Only the prompt comes back, without the page being drawn again. C is refused as well, since
// three entries do not fill a page and it was not offered.
TEST(Catalog, AnswersThatChooseNothingGiveThePromptAgain) {
  ListScenario list;
  list.Write("VINTA.BBS", PlainCatalog(3));
  list.Answer("S");
  for (const char* answer : {"0", "100", "40000", "WHAT", "C", "-2"}) list.Answer(answer);
  list.Run();
  for (std::size_t n = 3; n < list.replies().size(); ++n)
    EXPECT_EQ(list.replies()[n], "\r\n\nEnter # of list to see, (L)ist, (Q)uit? ") << n;
}

TEST(Catalog, ChoosingBeyondTheCatalogRelistsItOrStopsAtABlankLine) {
  ListScenario beyond_end;
  beyond_end.Write("VINTA.BBS", PlainCatalog(50));
  beyond_end.Answer("S");
  beyond_end.Answer("60");
  beyond_end.Run();
  // The search for entry 60 ran off the end of the file, so the catalog starts again instead of
  // going on from there.
  EXPECT_EQ(NumbersShown(beyond_end.last()).front(), 1) << "the catalog from its first page";

  ListScenario beyond_blank;
  // Counted without the blank line, entry 60 would be the tenth of the second part; the blank line
  // ends the search before it. The page is not drawn again, and the prompt keeps the options of
  // the full first page.
  beyond_blank.Write("VINTA.BBS", PlainCatalog(50) + "\r\n" + PlainCatalog(20));
  beyond_blank.Answer("S");
  beyond_blank.Answer("60");
  beyond_blank.Run();
  EXPECT_EQ(beyond_blank.last(), "\r\n\nEnter # of list to see, (C)ontinue, (R)elist, (Q)uit? ");
}

TEST(Catalog, PlainListIsShownWithItsClosingPromptAndRepeated) {
  ListScenario list;
  list.Write("VINTA.BBS", PlainCatalog(50));
  list.Write("LIST/L40.TXT", "First line\r\nSecond line\r\n");
  list.Answer("S");
  list.Answer("40");  // straight from the first page
  list.Answer("R");
  list.Answer("Q");
  list.Run();
  // 32 blanks put the 15 characters of "[ End of list ]" in the middle of an 80-column line: (80 -
  // 15) / 2, rounded down.
  const std::string shown = "\fFirst line\r\nSecond line\r\n\n" + std::string(32, ' ') + "[ End of list ]\r\n" +
                            "\n(C)hoose another list, (R)epeat this list, (Q)uit? ";
  EXPECT_EQ(list.replies()[3], "\r\n" + shown);
  // R sends the file again from its first line, with the same closing prompt.
  EXPECT_EQ(list.replies()[4], "\r\n" + shown);
  EXPECT_EQ(list.replies()[5].substr(0, 5), "\r\n\r\n(") << "the empty line, then the main prompt";
}

// Without a catalog there is nothing to choose from, so the caller returns to the main prompt; a
// missing list leaves him at the catalog's prompt, free to choose another.
TEST(Catalog, MissingFilesAreNoticed) {
  const std::string missing = "John, Missing file ";
  ListScenario no_catalog;
  no_catalog.Answer("S");
  no_catalog.Run();
  EXPECT_NE(no_catalog.last().find(missing + "VINTA.BBS - Please tell Sysop\n"), std::string::npos);
  EXPECT_NE(no_catalog.last().find("Enter BBSVINTA Command? "), std::string::npos);

  ListScenario no_plain_list;
  no_plain_list.Write("VINTA.BBS", PlainCatalog(2));
  no_plain_list.Answer("S");
  no_plain_list.Answer("2");
  no_plain_list.Run();
  EXPECT_EQ(no_plain_list.last(), "\r\n\n" + missing + "C:\\LIST\\L2.TXT - Please tell Sysop\n\r\n" +
                                       "\nEnter # of list to see, (L)ist, (Q)uit? ");
}

// An entry cut short is a read failure of the page: the notice names the catalog,
// and the caller is back at the main menu.
TEST(Catalog, AnUnreadablePageIsNamedInItsNotice) {
  ListScenario list;
  // The second entry stops after its third value, so the file ends where the description should be
  // read.
  list.Write("VINTA.BBS", CatalogLine("0", "0", "L1.TXT", "List 1") + "33,46,\"L2.TXT\"\r\n");
  list.Answer("S");
  list.Run();
  const std::string notice = "\nJohn, Error reading VINTA.BBS - Please tell Sysop\r\n\r\n(John, 46 min left) Enter";
  EXPECT_NE(list.last().find(notice), std::string::npos) << list.last();
}

// The caller is asked to tell the sysop of a list or an advertisement that cannot
// be shown; the sysop hears of it himself all the same, with the caller and why.
TEST(Catalog, WhatTheCallerIsAskedToTellTheSysopTheSysopIsTold) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> answers;
    std::string told;  // after "node 1: caller John Smith: "
  };
  const Case cases[] = {
      {"a missing list", {{"VINTA.BBS", PlainCatalog(2)}}, {"S", "2"},
       "missing file: C:\\LIST\\L2.TXT (BOARD/LIST/L2.TXT: No such file or directory)"},
      {"a missing advertisement", {{"VINTA.ADV", "gone,\"Nothing here\"\r\n"}}, {"V", "1"},
       "missing file: C:\\ADV\\GONE.ASC (BOARD/ADV/GONE.ASC: No such file or directory)"},
      {"a catalog cut short", {{"VINTA.BBS", CatalogLine("0", "0", "L1.TXT", "List 1") + "33,46,\"L2.TXT\"\r\n"}},
       {"S"}, "cannot read: VINTA.BBS (BOARD/VINTA.BBS): the file ends too early (error 62)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListScenario list;
    for (const auto& [name, bytes] : c.files) list.Write(name, bytes);
    std::vector<std::string> told;
    // Set before Run, since the notices are sent while the caller is served; told is captured by
    // reference and must outlive the run.
    list.scenario.Prepare().equipment.tell_sysop = [&told](const std::string& line) { told.push_back(line); };
    for (const std::string& answer : c.answers) list.Answer(answer);
    list.Run();
    std::string expected = "node 1: caller John Smith: " + c.told;
    // The expected texts write BOARD/ for the scenario's own directory, which is known only once
    // the scenario exists. Only the first such place is replaced, so a case may name it just once.
    expected.replace(expected.find("BOARD/"), 6, list.scenario.Path(""));
    // Comparing the whole vector also shows that the sysop is told once, not again on a later
    // prompt.
    EXPECT_EQ(told, std::vector<std::string>{expected});
  }
}

TEST(Catalog, DisabledSelectionSaysSo) {
  ListScenario list;
  std::string config = testing::NodeConfigLine(2);
  // Turns the 1 after the board's directory into 0, with 14 characters on both sides. Should the
  // config line change its form, find returns npos and replace throws, so the test cannot pass
  // with the feature still enabled.
  config.replace(config.find("\"C:\\BOARD\\\",1,"), 14, "\"C:\\BOARD\\\",0,");
  list.Write("VINTA1.DEF", config);
  list.Answer("S");
  list.Run();
  EXPECT_EQ(list.last().substr(0, 64), "\r\n\nThe [S]elect BBS list feature is not enabled on Test Board\n\r\n");
}

// Entries of this catalog are whole lines, not comma-separated values, and the file name is the
// first word of the line. No entry is searchable, so the legend must be absent.
TEST(Catalog, DownloadModeListsWholeLinesAndHandsOnTheChosenNumber) {
  ListScenario list;
  list.Write("VINTA.DWN", "USBBS.ZIP   The national list\r\nNJBBS.ZIP   New Jersey\r\n");
  list.Answer("D");
  list.Answer("2");
  list.Run();
  const std::string& catalog = list.replies()[2];
  EXPECT_NE(catalog.find("    1) USBBS.ZIP   The national list"), std::string::npos);
  EXPECT_EQ(catalog.find("search enabled"), std::string::npos);
  EXPECT_NE(catalog.find("Enter # of list to download, (L)ist, (Q)uit? "), std::string::npos);
  // The download feature looks for the second entry's file.
  EXPECT_NE(list.last().find("Missing file C:\\DOWNLIST\\NJBBS.ZIP - Please tell"), std::string::npos);
}

}  // namespace
}  // namespace vinta::search
