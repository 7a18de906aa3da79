// The search menu's (I)nfo on a board, in-process: the matches over the whole
// name, the card of the board's details with its status in words, the
// connection from the card to a loopback board at an address longer than the
// record's column, and a card of a list without details.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "lists/board_details.h"
#include "lists/board_record.h"
#include "search/list_scenario.h"
#include "support/board_lists.h"
#include "support/socket_peer.h"

namespace vinta {
namespace {

using search::ListScenario;

// An IPv4-mapped IPv6 address of 127.0.0.1: a numeric address longer than the
// record's 30 columns, which needs no lookup.
std::string LongLoopback(int port) { return "[0:0:0:0:0:ffff:127.0.0.1]:" + std::to_string(port); }

constexpr const char* kLongName = "The Very Long Named Board of Graphics";

// A list of two boards, the second of them with a long name and address, its
// details beside it unless there are none.
void ChooseList(ListScenario& list, int port, platform::ConnectReach reach, bool with_details,
                char mark = lists::kSilentMark) {
  list.scenario.Prepare().equipment.connect_reach = reach;
  lists::InternetBoard board;
  board.name = kLongName;
  board.host = "[0:0:0:0:0:ffff:127.0.0.1]";
  board.port = port;
  board.location = "Austin, TX";
  board.software = "Synchronet BBS";
  std::string record = lists::BoardRecord(board);
  record[lists::kStatusColumn - 1] = mark;
  lists::BoardDetails details = lists::DetailsOf(board, "2026-05-01");
  details.sysop = "Joe";
  details.comment = "Home of the RIP graphics door";
  details.tries = 5;
  details.answers = 3;
  details.answered = "2026-06-01";
  details.silent_since = "2026-06-08";
  lists::BoardDetails other;
  other.name = "Other";
  other.telnet = "other.example.org:23";
  list.Write("VINTA.BBS", testing::CatalogLine("76", "64", "telnet:net.lst", "Telnet boards"));
  list.Write("VINTA.HED", "NET.LST\r\n" + std::string(ListScenario::kHeader) + "\r\n-\r\n");
  list.Write("LIST/NET.LST", testing::InternetRecord("Other", "other.example.org:23") + record);
  if (with_details)
    list.Write("LIST/NET.BBD", lists::DetailsHeader() + lists::DetailsLine(other) + lists::DetailsLine(details));
  list.ChooseList();
}

TEST(BoardCard, ShowsEveryFieldOfTheDetailsAndOpensTheWholeAddress) {
  testing::TcpListener board;
  ListScenario list;
  ChooseList(list, board.port(), platform::ConnectReach::kAny, true);
  list.Answer("I");
  list.Answer("of graphics");  // past the record's 19 columns of the name
  list.Answer("1");
  list.Answer("O");
  list.scenario.Then([&board] { testing::SocketPeer(board.Accept(5)).HangUp(); });
  list.Run();
  const std::string card = list.replies()[6];
  const std::string address = LongLoopback(board.port());
  for (const std::string& line :
       {std::string("Name:         ") + kLongName, "Telnet:       " + address, std::string("SSH:          (not given)"),
        std::string("Location:     Austin, TX"), std::string("Software:     Synchronet BBS"),
        std::string("Sysop:        Joe"), std::string("Comment:      Home of the RIP graphics door"),
        std::string("First listed: 2026-05-01"),
        std::string("Status:       no answer since 2026-06-08 (last answered 2026-06-01); 3 of "
                    "5\r\ntries answered")})
    EXPECT_NE(card.find(line + "\r\n"), std::string::npos) << line << "\n" << card;
  EXPECT_NE(card.find("(O)pen a connection to this board, or [ENTER] to go back "), std::string::npos) << card;
  const std::string received = list.last() + list.scenario.Received();
  EXPECT_NE(received.find(std::string("Connecting you to ") + kLongName + " at\r\n" + address + "."), std::string::npos)
      << received;
  EXPECT_NE(received.find(" closed the connection."), std::string::npos) << received;
}

// The status by the record's mark: the day it last answered, the day its silence
// began, or none yet.
TEST(BoardCard, TheStatusTellsTheDaysOfTheProbes) {
  const std::pair<char, std::string> cases[] = {
      {lists::kAnsweredMark, "Status:       answered on 2026-06-01; 3 of 5 tries answered\r\n"},
      {lists::kSilentMark, "Status:       no answer since 2026-06-08 (last answered 2026-06-01); 3 of 5\r\n"},
      {lists::kNotTriedMark, "Status:       not tried yet\r\n"},
  };
  for (const auto& [mark, status] : cases) {
    ListScenario list;
    ChooseList(list, 2323, platform::ConnectReach::kOff, true, mark);
    list.Answer("I");
    list.Answer("very long");
    list.Answer("1");
    list.Answer("");
    list.Run();
    EXPECT_NE(list.replies()[6].find(status), std::string::npos) << mark << "\n" << list.replies()[6];
  }
}

TEST(BoardCard, OpenFindsTheWholeNameAndConnectsToTheDetailsAddress) {
  testing::TcpListener board;
  ListScenario list;
  ChooseList(list, board.port(), platform::ConnectReach::kAny, true);
  list.Answer("O");
  list.Answer("of graphics");
  list.Answer("1");
  list.scenario.Then([&board] { testing::SocketPeer(board.Accept(5)).HangUp(); });
  list.Run();
  const std::string received = list.last() + list.scenario.Received();
  EXPECT_NE(received.find("Connecting you to " + std::string(kLongName) + " at\r\n" + LongLoopback(board.port())),
            std::string::npos)
      << received;
  EXPECT_NE(list.scenario.ReadFile("VINTA.LOG").find(" Connected " + LongLoopback(board.port()) + " "),
            std::string::npos);
}

TEST(BoardCard, AListWithoutDetailsShowsItsRecordAndSaysSo) {
  ListScenario list;
  ChooseList(list, 2323, platform::ConnectReach::kOff, false);
  list.Answer("I");
  list.Answer("very long");
  list.Answer("1");
  list.Answer("O");  // no connection is offered: asked again
  list.Answer("");
  list.Run();
  const std::string card = list.replies()[6];
  EXPECT_NE(card.find("Name:         The Very Long Named\r\n"), std::string::npos) << card;
  EXPECT_NE(card.find("Address:      " + lists::ColumnAddress(LongLoopback(2323)) + "\r\n"), std::string::npos) << card;
  EXPECT_NE(card.find("Status:       no answer when last tried\r\n"), std::string::npos) << card;
  EXPECT_NE(card.find("This list keeps no details of its boards beyond the line above."), std::string::npos);
  EXPECT_NE(card.find("Press [ENTER] to go back "), std::string::npos);
  EXPECT_NE(list.replies()[7].find("Press [ENTER] to go back "), std::string::npos) << list.replies()[7];
  EXPECT_NE(list.last().find("Search this list by (S)tate, (T)ext, (I)nfo on a board,"), std::string::npos)
      << list.last();
}

}  // namespace
}  // namespace vinta
