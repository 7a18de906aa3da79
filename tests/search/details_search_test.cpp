// The text search of an internet list with the boards' details beside it: a text
// anywhere in a board's details finds the board's record, and a list whose
// details are missing or damaged is searched by its records, as ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/board_details.h"
#include "list_scenario.h"
#include "support/board_lists.h"

namespace vinta::search {
namespace {

using testing::InternetRecord;

// Every record's software column reads "Mystic"; the details say more.
const std::string kVertrauen = InternetRecord("Vertrauen", "vert.synchro.net:23");
// The record carries a shortened name and an address ending in "...", so the words "Board of
// Graphics" and the port 2323 can be found only in the details below.
const std::string kLong = InternetRecord("The Very Long Named", "bbs.a-rather-long-domain.ex...");
const std::string kOther = InternetRecord("Other", "other.example.org:23");

// No detail says "Mystic", so a text found here can be told from one found in a record, and
// BoardsShown counts records only.
std::string Details() {
  lists::BoardDetails vertrauen;
  vertrauen.name = "Vertrauen";
  vertrauen.telnet = "vert.synchro.net:23";
  vertrauen.software = "Synchronet BBS";
  lists::BoardDetails long_one;
  long_one.name = "The Very Long Named Board of Graphics";
  long_one.telnet = "bbs.a-rather-long-domain.example.org:2323";
  long_one.comment = "Home of the RIP graphics door";
  lists::BoardDetails other;
  other.name = "Other";
  other.telnet = "other.example.org:23";
  other.sysop = "Joe Sysop";
  return lists::DetailsHeader() + lists::DetailsLine(vertrauen) + lists::DetailsLine(long_one) +
         lists::DetailsLine(other);
}

// How many records the search showed.
int BoardsShown(const std::string& sent) {
  int shown = 0;
  for (std::size_t at = sent.find("Mystic"); at != std::string::npos; at = sent.find("Mystic", at + 1)) ++shown;
  return shown;
}

// The session's answers after choosing the internet list of the three records.
std::string Searched(const std::string& details, const std::vector<std::string>& answers,
                     std::vector<std::string>* told = nullptr) {
  // Files, the sysop hook and the answers are all set up before Run plays them; the text returned
  // is what followed the last answer, which in these tests is the result of the search.
  ListScenario list;
  if (told != nullptr)
    list.scenario.Prepare().equipment.tell_sysop = [told](const std::string& line) { told->push_back(line); };
  list.Write("VINTA.BBS", testing::CatalogLine("76", "64", "telnet:net.lst", "Telnet boards"));
  list.Write("VINTA.HED", "NET.LST\r\n" + std::string(ListScenario::kHeader) + "\r\n-\r\n");
  list.Write("LIST/NET.LST", kVertrauen + kLong + kOther);
  // An empty details text leaves NET.BBD unwritten, so the session meets a missing file and not an
  // empty one.
  if (!details.empty()) list.Write("LIST/NET.BBD", details);
  list.ChooseList();
  for (const std::string& answer : answers) list.Answer(answer);
  list.Run();
  return list.last();
}

TEST(DetailsSearch, FindsATextAnywhereInABoardsDetailsAndShowsItsRecord) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    std::string shown;
  } cases[] = {
      {"the whole software", {"T", "synchronet", "E"}, kVertrauen},
      {"a word of the comment", {"T", "rip graphics", "E"}, kLong},
      {"the whole name", {"T", "named board", "E"}, kLong},
      {"the end of an address the record cuts", {"T", "example.org:232", "E"}, kLong},
      {"the sysop", {"T", "joe sysop", "E"}, kOther},
      {"by state, then the text", {"T", "synchronet", "S", "TX"}, kVertrauen},
  };
  for (const Case& c : cases) {
    const std::string sent = Searched(Details(), c.answers);
    // The leading return ends the erasing of one progress line, and the trailing return and blank
    // begin the next, so the record must stand alone between them. "example.org:232" picks only
    // the long board, because Other's address stops at ":23".
    EXPECT_NE(sent.find("\r" + Shown(c.shown) + "\r "), std::string::npos) << c.what << ": " << sent;
    EXPECT_EQ(BoardsShown(sent), 1) << c.what << ": " << sent;
  }
}

TEST(DetailsSearch, WithoutUsableDetailsTheRecordsAreSearchedAndTheSysopToldOfDamage) {
  const std::string all = kErase + Shown(kVertrauen + kLong + kOther) + kErase;
  // Vertrauen's record holds "synchro.net" with a dot, so without details "synchronet" matches
  // nothing; this also shows that the hit in the test above comes from the details.
  EXPECT_NE(Searched("", {"T", "synchronet", "E"}).find("[ No match for SYNCHRONET found in entire list ]"),
            std::string::npos);
  EXPECT_NE(Searched("", {"T", "mystic", "E"}).find(all), std::string::npos) << "missing details";

  const std::string damaged = lists::DetailsHeader() + "Vertrauen\tvert.synchro.net:23\n";
  std::vector<std::string> told;
  const std::string sent = Searched(damaged, {"T", "mystic", "E"}, &told);
  EXPECT_NE(sent.find(all), std::string::npos) << "damaged details: " << sent;
  // A wrong count must stop the test here, since told[0] is read below.
  ASSERT_EQ(told.size(), 1u) << "told once, though the menu opens the list again after the search";
  EXPECT_NE(told[0].find("cannot use the details: "), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("NET.BBD"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("line 2 has 2 fields, not 13"), std::string::npos) << told[0];
}

}  // namespace
}  // namespace vinta::search
