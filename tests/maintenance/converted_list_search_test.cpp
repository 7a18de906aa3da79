// A converted internet list in the door: its catalog entry and titles as the
// conversion prints them, searched by state and by text.
#include <gtest/gtest.h>

#include <string>

#include "lists/board_record.h"
#include "lists/internet_list.h"
#include "maintenance/list_converter.h"
#include "search/list_scenario.h"
#include "support/memory_bytes.h"

namespace vinta::maintenance {
namespace {

// Converts three boards and sets the result up as the door's list before each test, so a change in
// the record layout, catalog entry or titles shows up as a search that fails.
class ConvertedListSearch : public ::testing::Test {
 protected:
  ConvertedListSearch() {
    testing::MemoryBytes directory(
        "[Vertrauen]\nAddress=vert.synchro.net\nComment=Loma Linda, CA\n"
        "[The Rusty Mailbox]\nAddress=rmb.example.org:2323\nComment=Austin, TX\n"
        "[Lone Star]\nAddress=star.example.org\nComment=Dallas, TX\n");
    // The records are joined in the order of the directory, without separators: 0 is Vertrauen, 1
    // The Rusty Mailbox, 2 Lone Star.
    lists::ConvertInternetList(directory,
                        {[&](std::string_view record, const lists::BoardDetails&) { records_ += record; },
                         [](const lists::ListProblem&) {}, ""});
    // The catalog, titles and list must be in place before ChooseList picks the list from them.
    door_.Write("VINTA.BBS", lists::InternetCatalogEntry("NET.LST", "Telnet boards") + "\r\n");
    door_.Write("VINTA.HED", "NET.LST\r\n" + lists::BoardTitles() + "\r\n-\r\n");
    door_.Write("LIST/NET.LST", records_);
    door_.ChooseList();
  }
  // Numbers count from 0 and must stay below 3: substr throws when its start lies beyond the end.
  std::string Record(std::size_t number) const { return records_.substr(number * kRecordBytes, kRecordBytes); }

  search::ListScenario door_;
  std::string records_;
};

TEST_F(ConvertedListSearch, TheStateSearchFindsTheBoardsOfAState) {
  door_.Answer("S");
  door_.Answer("TX");
  door_.Run();
  EXPECT_NE(door_.replies()[3].find("(S)tate, "), std::string::npos) << "the menu offers the state search";
  const std::string& shown = door_.last();
  EXPECT_NE(shown.find(lists::BoardTitles()), std::string::npos);
  EXPECT_NE(shown.find(Record(1)), std::string::npos);
  EXPECT_NE(shown.find(Record(2)), std::string::npos);
  // Vertrauen's comment puts it in CA, so its record must be missing from the answer for TX.
  EXPECT_EQ(shown.find(Record(0)), std::string::npos);
  EXPECT_NE(shown.find("[ End of list for boards in TX ]"), std::string::npos);
}

TEST_F(ConvertedListSearch, TheTextSearchFindsABoardInTheEntireList) {
  door_.Answer("T");
  // Typed in small letters, found as "Rusty" in the record and echoed in capitals by the closing
  // line.
  door_.Answer("rusty");
  door_.Answer("E");
  door_.Run();
  const std::string& shown = door_.last();
  EXPECT_NE(shown.find(Record(1)), std::string::npos);
  EXPECT_EQ(shown.find(Record(0)), std::string::npos);
  EXPECT_NE(shown.find("[ End of search for RUSTY in entire list ]"), std::string::npos) << shown;
}

// The catalog entry marks the list as one of internet boards: no phone numbers,
// so no area-code search.
TEST_F(ConvertedListSearch, TheMenuOffersNoAreaCodeSearch) {
  // A is typed although the menu does not offer it; the reply must be the prompt with the searches
  // this list has.
  door_.Answer("A");
  door_.Run();
  EXPECT_EQ(door_.replies()[3].find("(A)rea code"), std::string::npos) << door_.replies()[3];
  EXPECT_NE(door_.last().find("Search this list by (S)tate, (T)ext,"), std::string::npos) << door_.last();
  EXPECT_EQ(door_.last().find("Area Code"), std::string::npos);
}

}  // namespace
}  // namespace vinta::maintenance
