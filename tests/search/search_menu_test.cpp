/*
 * Plays whole sessions through the menu that follows the choice of a list, and checks the exact
 * text sent, the list's handle and the flag that marks the caller as being in that menu. Each test
 * writes its catalog, header file and list first, then queues the answers, and reads the replies
 * only after Run. ChooseList takes replies 2 and 3, so reply 3 is the first showing of the menu
 * and reply 4 follows the first answer given there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "list_scenario.h"
#include "platform/file_system.h"
#include "support/board_files.h"

namespace vinta::search {
namespace {

using testing::BoardRecords;
using testing::CatalogLine;

// The part of the menu after the area code and state choices, the same for each list searched by
// area code; the internet list breaks its lines elsewhere and spells out its own.
const std::string kMenuTail = "(T)ext,\r\n (E)xplain symbols, (M)isc info, (C)hoose a list, or (Q)uit? ";
const std::string kCatalogPromptAfterNotice = "\nEnter # of list to see, (L)ist, (Q)uit? ";

TEST(SearchMenu, OffersTheStateSearchOnlyForAPositiveStateColumn) {
  struct Case {
    std::string state_column;
    std::string option;
    bool state_search;
  };
  // Showing the choice and accepting it are separate conditions: a column of -3 still prints
  // "(S)tate, ", but S then only repeats the menu, while 0 and "junk" drop the choice from the
  // text as well.
  const Case cases[] = {{"46", "(S)tate, ", true}, {"0", "", false}, {"-3", "(S)tate, ", false}, {"junk", "", false}};
  for (const Case& c : cases) {
    ListScenario list;
    list.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3), c.state_column);
    list.ChooseList();
    // "AB" is no choice although it begins with A, so it brings the menu again, this time with one
    // line feed fewer than on arrival.
    list.Answer("AB");
    list.Answer("S");
    list.Run();
    const std::string menu = "Search this list by (A)rea code, " + c.option + kMenuTail;
    EXPECT_EQ(list.replies()[3], "\r\n\n" + menu) << "chosen: a line feed first; " << c.state_column;
    EXPECT_EQ(list.replies()[4], "\r\n" + menu) << c.state_column;
    if (c.state_search) {
      EXPECT_EQ(list.replies()[5], "\r\n\nEnter 2 Letter State Code ([ENTER] to quit)? ");
    } else {
      EXPECT_EQ(list.replies()[5], "\r\n" + menu) << c.state_column;
    }
  }
}

TEST(SearchMenu, AnInternetListOffersNoAreaCodeSearchAndItsTextSearchFindsHostsAndSoftware) {
  ListScenario list;
  std::string record = "Cool Board          bbs.cool.example:2323          Austin      TX Mystic";
  record.resize(79, ' ');
  // The "telnet:" prefix stands in the catalog only; the header file and the list on disk go by
  // the bare name NET.LST. State column 64 is where "TX" begins in the record, counting from 1.
  list.Write("VINTA.BBS", testing::CatalogLine("76", "64", "telnet:net.lst", "Telnet boards"));
  list.Write("VINTA.HED", "NET.LST\r\n" + std::string(ListScenario::kHeader) + "\r\n-\r\n");
  list.Write("LIST/NET.LST", record);
  list.ChooseList();
  list.Answer("A");
  list.Answer("T");
  list.Answer("cool.example");
  // This A is given at the question where to search, not at the menu, and must be refused there
  // too; that question then stands again for the E that follows.
  list.Answer("A");
  list.Answer("E");
  list.Answer("T");
  list.Answer("mystic");
  list.Answer("E");
  list.Run();
  const std::string menu = "Search this list by (S)tate, (T)ext, (I)nfo on a board,\r\n (E)xplain symbols, (M)isc "
                           "info, (C)hoose a list, or (Q)uit? ";
  const std::string where = "\r\n\nSearch for [ COOL.EXAMPLE ] in \r\n(S)tate, (E)ntire list, ([ENTER] to quit)? ";
  EXPECT_EQ(list.replies()[3], "\r\n\n" + menu);
  EXPECT_EQ(list.replies()[4], "\r\n" + menu) << "A is no choice here";
  EXPECT_EQ(list.replies()[6], where);
  EXPECT_EQ(list.replies()[7], where) << "nor here";
  EXPECT_NE(list.replies()[8].find(record), std::string::npos) << "found by its host";
  EXPECT_NE(list.replies()[11].find(record), std::string::npos) << "found by its software";
}

TEST(SearchMenu, QuitAndChooseLeaveTheMenuAndCloseTheList) {
  ListScenario quit;
  quit.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3));
  quit.ChooseList();
  quit.Answer("Q");
  quit.Run();
  EXPECT_EQ(quit.replies()[4].substr(0, 5), "\r\n\r\n(");
  EXPECT_FALSE(quit.door().session.menu_return.InSearchMenu);

  ListScenario choose;
  choose.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3));
  choose.ChooseList();
  sys::DosHandle handle_at_menu;
  // The step is queued between the choice of the list and C, so it copies the handle while the
  // menu waits. The copy keeps its open state after the door's own handle is closed, which is why
  // both can be checked after Run.
  choose.scenario.Then([&] { handle_at_menu = choose.door().list_handle; });
  choose.Answer("C");
  choose.Run();
  EXPECT_TRUE(handle_at_menu.IsOpen());
  EXPECT_FALSE(choose.door().list_handle.IsOpen());
  EXPECT_NE(choose.last().find("\nEnter # of list to see, (L)ist, (Q)uit? "), std::string::npos);
}

// Leaving the search menu for another list asks BackToMenu to skip its pause, and
// the request stands until BackToMenu or the main prompt: a catalog gone in the
// meantime is noticed without a pause, unlike the same notice after S.
TEST(SearchMenu, ChoosingAnotherListSkipsThePauseOfAMissingCatalog) {
  const struct {
    const char* name;
    bool from_search_menu;
    bool paused;
  } cases[] = {{"C in the search menu", true, false}, {"S at the main prompt", false, true}};
  for (const auto& c : cases) {
    ListScenario list;
    list.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3));
    list.Answer("X");  // expert mode off: the pause is shown unless skipped
    if (c.from_search_menu) list.ChooseList();
    // The catalog can go only once the caller has reached his prompt, since ChooseList needs it to
    // find the list; the next answer is then the first to miss it.
    list.scenario.Then([&list] { std::filesystem::remove(list.scenario.Path("VINTA.BBS")); });
    list.Answer(c.from_search_menu ? "C" : "S");
    list.Run();
    EXPECT_NE(list.last().find("John, Missing file VINTA.BBS - Please tell Sysop\n"), std::string::npos) << c.name;
    EXPECT_EQ(list.last().find("Press [ENTER] to Continue") != std::string::npos, c.paused) << c.name;
  }
}

// A device failure leaves the caller in the search menu by way of the main prompt,
// where he may try a download first: his C still leads to the list catalog.
TEST(SearchMenu, ChooseAfterADownloadAttemptShowsTheListCatalog) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3));
  // The symbols file has to exist, so that E fails on reading it and not on finding it: with 0
  // reads allowed, the very first one fails.
  list.Write("LIST/USBBS.SYM", "* = new\r\n");
  list.scenario.files().FailReadsAfter("C:\\LIST\\USBBS.SYM", 0);
  list.ChooseList();
  list.Answer("E");  // the disk fails: the main prompt
  list.Answer("D");  // no download catalog: back to the search menu
  list.Answer("C");
  list.Run();
  // Reply 5 follows D and holds both the notice of the missing download catalog and the search
  // menu, which shows that the attempt led back there and not to the main prompt.
  EXPECT_NE(list.replies()[5].find("Missing file VINTA.DWN"), std::string::npos) << list.replies()[5];
  EXPECT_NE(list.replies()[5].find("Search this list by"), std::string::npos) << list.replies()[5];
  EXPECT_NE(list.last().find(kCatalogPromptAfterNotice), std::string::npos) << list.last();
}

TEST(SearchMenu, MissingListOrHeaderFileLeadsBackToTheCatalogPrompt) {
  ListScenario no_list;
  no_list.Write("VINTA.BBS", CatalogLine("33", "46", "GONE.LST", "Gone"));
  // The header entry is complete, so the missing list alone can cause the notice; the second
  // scenario turns this round, with the list present and VINTA.HED absent.
  no_list.Write("VINTA.HED", "GONE.LST\r\nTitles\r\nx\r\n");
  no_list.ChooseList();
  no_list.Run();
  EXPECT_EQ(no_list.last(), "\r\n\nJohn, Missing file C:\\LIST\\GONE.LST - Please tell Sysop\n\r\n" +
                                kCatalogPromptAfterNotice);
  EXPECT_FALSE(no_list.door().session.menu_return.InSearchMenu);

  ListScenario no_header;
  no_header.Write("VINTA.BBS", CatalogLine("33", "46", "USBBS.LST", "US"));
  no_header.Write("LIST/USBBS.LST", BoardRecords("609", "NJ", "Board", 3));
  no_header.ChooseList();
  no_header.Run();
  EXPECT_EQ(no_header.last(),
            "\r\n\nJohn, Missing file VINTA.HED - Please tell Sysop\n\r\n" + kCatalogPromptAfterNotice);
}

TEST(SearchMenu, HeaderIsFoundByUpperCaseNameOrReportedAsNotFound) {
  const std::string not_found = "Header Information not found for this list. Please tell Sysop.";
  struct Case {
    std::string header_file;
    std::string header;
  };
  // An entry is three lines: the name, the titles and one more. The first case has to step over a
  // whole foreign entry before the lower-case name matches, and the second takes its titles from
  // after the comma, leading blank included.
  const Case cases[] = {
      {"NJBBS.LST\r\nNJ titles\r\nx\r\nusbbs.lst\r\nUS titles\r\nx\r\n", "US titles"},
      {"usbbs.lst, US titles on the name's line\r\nx\r\n", " US titles on the name's line"},  // the rest of the line, blank and all
      {"NJBBS.LST\r\nNJ titles\r\nx\r\n", not_found},
      {"\r\nUSBBS.LST\r\nUS titles\r\nx\r\n", not_found},  // an empty name ends the file
      {"USBBS.LST", not_found},                           // the file ends before the titles
  };
  for (const Case& c : cases) {
    ListScenario list;
    list.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3));
    // Replaces the header file that WriteSearchableList has just written, so this must come after
    // it.
    list.Write("VINTA.HED", c.header_file);
    list.ChooseList();
    list.Answer("A");
    list.Answer("609");
    list.Run();
    // The titles are seen at the top of a search's page, which is why an area code search is run.
    // The length is 4 for the return, two line feeds and form feed before the titles, plus the
    // titles, plus 2 for their line end: 15 for "US titles".
    EXPECT_EQ(list.last().substr(0, 4 + c.header.size() + 2), "\r\n\f\n" + c.header + "\r\n") << c.header_file;
  }
}

TEST(SearchMenu, ListHeldExclusivelyElsewhereGivesTheReadErrorAndTheCatalogPrompt) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3));
  testing::BoardFiles other_node;
  // Maps the other node's drive C to the scenario's directory, so that both open the same file and
  // the exclusive hold really stands in the session's way.
  other_node.environment.Set("VINTA_DRIVE_C", list.scenario.Path(""));
  platform::OpenResult held =
      other_node.files.Open("C:\\LIST\\USBBS.LST", platform::Access::kRead, platform::Share::kDenyAll);
  ASSERT_TRUE(held.ok());
  list.ChooseList();
  list.Run();
  // The hold has to last through Run; released earlier, it would let the list open and the menu
  // appear.
  other_node.files.Close(held.descriptor);
  EXPECT_EQ(list.last(), "\r\n\nJohn, Error reading C:\\LIST\\USBBS.LST - Please tell Sysop\n\r\n" +
                             kCatalogPromptAfterNotice);
  EXPECT_FALSE(list.door().session.menu_return.InSearchMenu);
}

TEST(SearchMenu, CompanionFilesAreShownInGreenOrNoticedAsMissing) {
  ListScenario list(true);
  list.WriteSearchableList(BoardRecords("609", "NJ", "Board", 3));
  list.Write("LIST/USBBS.SYM", "* = new\r\n");
  list.ChooseList();
  list.Answer("E");
  list.Answer("M");
  list.Run();
  const std::string& symbols = list.replies()[4];
  // Code 32 with 1 is bright green and 36 with 1 bright cyan, so the menu must switch the colour
  // back itself after the file.
  EXPECT_NE(symbols.find("\f\x1b[32;40;1m* = new\r\n\x1b[36;40;1mSearch this list by"), std::string::npos)
      << "the file in bright green, then straight back to the menu";
  const std::string& information = list.replies()[5];
  std::size_t notice = information.find("Missing file C:\\LIST\\USBBS.INF - Please tell Sysop\n\r\n");
  ASSERT_NE(notice, std::string::npos);
  // Searching from the notice onwards proves the order: the menu comes after the notice, not
  // before it.
  EXPECT_NE(information.find("\r\n\x1b[36;40;1mSearch this list by", notice), std::string::npos);
}

TEST(SearchMenu, CompanionOfANameWithoutADotAddsTheExtension) {
  ListScenario list;
  list.Write("VINTA.BBS", CatalogLine("33", "46", "list", "Undotted"));
  list.Write("VINTA.HED", "LIST\r\nTitles\r\nx\r\n");
  list.Write("LIST/LIST", BoardRecords("609", "NJ", "Board", 3));
  list.Write("LIST/LIST.SYM", "symbols\r\n");
  list.ChooseList();
  list.Answer("E");
  list.Run();
  // The 31 characters are 3 for the line end and form feed, 9 for the file's line and 19 for the
  // start of the menu.
  EXPECT_EQ(list.last().substr(0, 31), "\r\n\fsymbols\r\nSearch this list by");
}

TEST(SearchMenu, RepeatedVisitsHoldOneListHandle) {
  ListScenario list;
  list.WriteSearchableList(BoardRecords("609", "NJ", "Board", 30));
  list.Write("LIST/USBBS.SYM", "symbols\r\n");
  list.ChooseList();
  std::vector<sys::DosHandle> handles;
  // Queues a step that notes the handle at that point of the session; calling it only plans the
  // note, and the vector fills during Run.
  auto note_handle = [&] { list.scenario.Then([&] { handles.push_back(list.door().list_handle); }); };
  note_handle();
  for (int visit = 0; visit < 3; ++visit) {
    list.Answer("E");
    note_handle();
    list.Answer("M");
    note_handle();
    list.Answer("A");
    // Thirty matching boards do not fit on one page, so the search is broken off by N with the
    // list only partly read, a way back to the menu that must not leave a second handle behind.
    list.Answer("609");  // stopped at the More prompt
    list.Answer("N");
    note_handle();
  }
  list.Run();
  // One note on arrival and three in each of three visits make 10; the check also guards the call
  // of front() below.
  ASSERT_EQ(handles.size(), 10u);
  EXPECT_TRUE(handles.front().IsOpen());
  for (const sys::DosHandle handle : handles) EXPECT_EQ(handle, handles.front());
}

}  // namespace
}  // namespace vinta::search
