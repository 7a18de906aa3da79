// The search menu's (O)pen a connection on a list of internet boards, in-process:
// what is offered, what is refused before any connection, and the session's
// limits while connected to a loopback board.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "search/list_scenario.h"
#include "support/board_lists.h"
#include "support/socket_peer.h"
#include "support/telnet_client.h"

namespace vinta {
namespace {

using search::ListScenario;

// An internet list of the records, chosen, with the connection allowed as reach says.
void ChooseInternetList(ListScenario& list, const std::string& records, platform::ConnectReach reach) {
  // Nothing is played before Run, so a test may still change the equipment after this helper
  // returns, as the resolver test does with its lookup.
  list.scenario.Prepare().equipment.connect_reach = reach;
  // The catalogue line, the header entry and the file under LIST name one and the same list, as
  // net.lst, NET.LST and LIST/NET.LST. Rename one and the other two have to follow.
  list.Write("VINTA.BBS", testing::CatalogLine("76", "64", "telnet:net.lst", "Telnet boards"));
  list.Write("VINTA.HED", "NET.LST\r\n" + std::string(ListScenario::kHeader) + "\r\n-\r\n");
  list.Write("LIST/NET.LST", records);
  list.ChooseList();
}

// Compared to the letter, line break and closing space included, so a change to the menu's wording
// or to where it wraps has to be made here too.
const std::string kOpenMenu =
    "Search this list by (S)tate, (T)ext, (O)pen a connection, (I)nfo on a board,\r\n (E)xplain symbols, (M)isc "
    "info, (C)hoose a list, or (Q)uit? ";

// Replies count from the start of the session: [3] is what the door shows once the list is chosen,
// [4] what it says to the first answer after that.
TEST(BoardConnect, OfferedOnlyOnAnInternetListWhenTheSysopAllowsIt) {
  ListScenario off;
  ChooseInternetList(off, testing::InternetRecord("Echo Board", "bbs.example:23"), platform::ConnectReach::kOff);
  off.Answer("O");
  off.Run();
  const std::string plain =
      "Search this list by (S)tate, (T)ext, (I)nfo on a board,\r\n (E)xplain symbols, (M)isc info, (C)hoose a list, "
      "or (Q)uit? ";
  EXPECT_EQ(off.replies()[3], "\r\n\n" + plain);
  // A menu asked again begins with one line end, without the blank line that precedes it the first
  // time.
  EXPECT_EQ(off.replies()[4], "\r\n" + plain) << "O is no choice with the connection off";

  ListScenario phone;
  // The widest reach is set, so that (O)pen can be missing here because of the kind of list and
  // not because of the setting.
  phone.scenario.Prepare().equipment.connect_reach = platform::ConnectReach::kAny;
  phone.WriteSearchableList(testing::BoardRecords("609", "NJ", "Board", 3));
  phone.ChooseList();
  phone.Run();
  EXPECT_EQ(phone.replies()[3].find("(O)pen"), std::string::npos) << "a list of phone numbers has nothing to open";
  EXPECT_EQ(phone.replies()[3].find("(I)nfo"), std::string::npos) << "nor a board's card";

  ListScenario on;
  // The narrowest reach that allows a connection is enough for the offer. The test stops at the
  // question for the name, so nothing is looked up or connected to.
  ChooseInternetList(on, testing::InternetRecord("Echo Board", "bbs.example:23"), platform::ConnectReach::kPublic);
  on.Answer("O");
  on.Run();
  EXPECT_EQ(on.replies()[3], "\r\n\n" + kOpenMenu);
  EXPECT_EQ(on.replies()[4], "\r\n\nEnter part of the board's name ([ENTER] to quit)? ");
}

// Each case plays a session of its own on a list of two boards. A refusal has to leave the caller
// at the search menu with nothing logged as connected.
TEST(BoardConnect, RefusesWithALineAndStaysAtTheSearchMenu) {
  struct Case {
    const char* what;
    std::string address;
    std::string name;
    platform::ConnectReach reach;
    std::string refusal;
  };
  const Case cases[] = {
      {"no board by that name", "bbs.example:23", "nowhere", platform::ConnectReach::kPublic,
       "No board's name in this list holds NOWHERE."},
      {"an address without a port", "bbs.example", "echo", platform::ConnectReach::kAny,
       "Sorry, the list gives Echo Board no address to connect to (bbs.example)."},
      {"a port out of range", "bbs.example:70000", "echo", platform::ConnectReach::kAny,
       "Sorry, the list gives Echo Board no address to connect to (bbs.example:70000)."},
      {"a host that is none", "bad_host!:23", "echo", platform::ConnectReach::kAny,
       "Sorry, the list gives Echo Board no address to connect to (bad_host!:23)."},
      {"loopback under public", "127.0.0.1:2323", "echo", platform::ConnectReach::kPublic,
       "Sorry, no connection to Echo Board: 127.0.0.1 is not an address of the public\r\ninternet."},
      {"a name for this host under public", "localhost:2323", "echo", platform::ConnectReach::kPublic,
       "Sorry, no connection to Echo Board: localhost is not an address of the public\r\ninternet."},
      {"a private address under public", "192.168.1.20:23", "echo", platform::ConnectReach::kPublic,
       "Sorry, no connection to Echo Board: 192.168.1.20 is not an address of the\r\npublic internet."},
      {"an IPv6 loopback under public", "[::1]:2323", "echo", platform::ConnectReach::kPublic,
       "Sorry, no connection to Echo Board: ::1 is not an address of the public\r\ninternet."},
  };
  for (const Case& c : cases) {
    ListScenario list;
    ChooseInternetList(
        list, testing::InternetRecord("Other", "bbs.other:23") + testing::InternetRecord("Echo Board", c.address),
        c.reach);
    list.Answer("O");
    list.Answer(c.name);
    // The number is the place among the matches: Echo Board is the second record but the first
    // match. A name that matches nothing brings no question for a number, and an answer given
    // anyway would go to the search menu.
    if (c.name == "echo") list.Answer("1");
    list.Run();
    // The refusal and the menu are both looked for in the last reply, which shows that no further
    // question comes between them.
    EXPECT_NE(list.last().find(c.refusal + "\n\r\n"), std::string::npos) << c.what << ": " << list.last();
    EXPECT_NE(list.last().find(kOpenMenu), std::string::npos) << c.what << ": back at the search menu";
    EXPECT_EQ(list.scenario.ReadFile("VINTA.LOG").find("Connected"), std::string::npos) << c.what;
  }
}

// Three records, two of them matches: Echo Two is the third record but gets number 2, so the
// answer 3 is a number the screen never showed, though the list does have a third board.
TEST(BoardConnect, ShowsTheMatchesNumberedAndAsksAgainForANumberNotShown) {
  ListScenario list;
  ChooseInternetList(list,
                     testing::InternetRecord("Echo Board", "a.example:23") +
                         testing::InternetRecord("Other", "b.example:23") +
                         testing::InternetRecord("Echo Two", "c.example:23"),
                     platform::ConnectReach::kAny);
  list.Answer("O");
  list.Answer("echo");
  list.Answer("3");
  list.Run();
  // Reply [4] is the question for the name, so [5], the answer to echo, is the screen of matches.
  const std::string shown = list.replies()[5];
  // The number takes five columns before the titles and before each record alike, which keeps the
  // titles above their columns.
  EXPECT_NE(shown.find("\f\n  #  " + std::string(ListScenario::kHeader) + "\r\n" + std::string(79, '-') + "\r\n"),
            std::string::npos)
      << "the number's title on the line of the list's column titles: " << shown;
  // The line end is part of what is looked for, so the shown line has to stop after the record's
  // first 62 characters.
  EXPECT_NE(shown.find("  1  " + testing::InternetRecord("Echo Board", "a.example:23").substr(0, 62) + "\r\n"),
            std::string::npos);
  EXPECT_NE(shown.find("  2  " + testing::InternetRecord("Echo Two", "c.example:23").substr(0, 62) + "\r\n"),
            std::string::npos);
  EXPECT_EQ(shown.find("Other"), std::string::npos);
  EXPECT_NE(list.last().find("There is no board #3 in the list above."), std::string::npos);
}

TEST(BoardConnect, TellsHowToComeBackAndThatTheBoardClosedInLinesCutAtAWord) {
  testing::TcpListener board;
  ListScenario list;
  const std::string name = "Abcdefghijklmnopqrs";  // the record's full width
  ChooseInternetList(list, testing::InternetRecord(name, "127.0.0.1:" + std::to_string(board.port())),
                     platform::ConnectReach::kAny);
  list.Answer("O");
  // Part of the name will do, and in lower case, as capitals make no difference to the match.
  list.Answer("abcdefghijklmno");
  list.Answer("1");
  // Queued after the answer 1, so that the board takes the call and hangs up once the door has
  // been told to connect.
  list.scenario.Then([&board] { testing::SocketPeer(board.Accept(5)).HangUp(); });
  list.Run();
  // The last reply and what was received after it are searched as one text, so the checks need not
  // know where the one ends and the other begins.
  const std::string received = list.last() + list.scenario.Received();
  EXPECT_NE(received.find("To come back here, press Ctrl-X three times in a row. Keys pressed before the\r\n"
                          "board answers are not sent to it.\n\r\n"),
            std::string::npos)
      << received;
  // With this name of 19 characters the first line is 75 long. The next word, list's, would make
  // it 82, so it goes to the second line whole.
  EXPECT_NE(received.find("\r\n" + name +
                          " closed the connection. You are back in BBSVINTA, at the\r\n"
                          "list's search menu.\r\n"),
            std::string::npos)
      << received;
}

// The door looks a board's name up through its equipment, here a resolver of the
// test's, so no name server is asked.
TEST(BoardConnect, LooksTheBoardsNameUpThroughTheDoorsResolver) {
  // One listener serves both cases, though just the first reaches it: the second ends at the
  // lookup.
  testing::TcpListener board;
  const std::string address = "echo.test:" + std::to_string(board.port());
  struct Case {
    const char* what;
    std::vector<std::string> addresses;
    std::string told;
  };
  const Case cases[] = {
      {"a name of the board's address", {"127.0.0.1"}, "Echo Board closed the connection."},
      {"an unknown name", {}, "Sorry, no connection to Echo Board: no board is known by the name echo.test."},
  };
  for (const Case& c : cases) {
    ListScenario list;
    // The name resolves to a loopback address, which the public reach would refuse, so any address
    // has to be allowed.
    ChooseInternetList(list, testing::InternetRecord("Echo Board", address), platform::ConnectReach::kAny);
    // The resolver is asked for the host without its port, and holds its own copy of the case's
    // addresses. An empty result stands for an unknown name.
    list.scenario.Prepare().equipment.host_lookup = [addresses = c.addresses](const std::string& host) {
      return host == "echo.test" ? addresses : std::vector<std::string>{};
    };
    list.Answer("O");
    list.Answer("echo");
    list.Answer("1");
    // Without an address there is no connection, and an Accept would wait for one that never
    // comes.
    if (!c.addresses.empty()) list.scenario.Then([&board] { testing::SocketPeer(board.Accept(5)).HangUp(); });
    list.Run();
    const std::string received = list.last() + list.scenario.Received();
    EXPECT_NE(received.find(c.told), std::string::npos) << c.what << ": " << received;
  }
}

// The caller connected to Echo Board at the board, and what happened meanwhile: what
// the door sent him and the log it wrote.
struct Connection {
  std::string address;
  std::string received;
  std::string log;
};

// Meanwhile is called before Run: it queues its steps behind the three answers that open the
// connection, and Run then plays them all in that order. Whatever its steps refer to must live
// until this function returns.
Connection ConnectedWhile(testing::TcpListener& board, const std::function<void(testing::DoorScenario&)>& meanwhile) {
  ListScenario list;
  Connection connection{"127.0.0.1:" + std::to_string(board.port()), "", ""};
  ChooseInternetList(list, testing::InternetRecord("Echo Board", connection.address), platform::ConnectReach::kAny);
  list.Answer("O");
  list.Answer("echo");
  list.Answer("1");
  meanwhile(list.scenario);
  list.Run();
  // What was received last is put before the replies, so the text is not in the order it was sent.
  // Look for single phrases in it, not for one thing following another.
  connection.received = list.scenario.Received();
  for (const std::string& reply : list.replies()) connection.received += reply;
  connection.log = list.scenario.ReadFile("VINTA.LOG");
  return connection;
}

// The log line of a connection to the address that lasted the time starting so.
std::string LoggedConnection(const std::string& address, const std::string& duration) {
  return " Connected " + address + std::string(30 - address.size(), ' ') + duration;
}

const machine::PcKey kF8{machine::KeyKind::kExtended, machine::scan::kF8};

TEST(BoardConnect, TheSessionsLimitsAndTheSysopEndAConnectionWhichIsLogged) {
  struct Case {
    const char* what;
    std::function<void(testing::DoorScenario&)> meanwhile;
    std::string ending;
    std::string duration;
    bool warned;
  };
  // A key every two minutes keeps within the idle time-out of three.
  const auto typing = [](testing::DoorScenario& s) {
    // Twenty-two rounds of 120 seconds make 44 minutes, and the last 61 seconds bring it to 45:01.
    // That final pause is well within the three idle minutes, so it is the time limit that ends
    // the session.
    for (int minute = 0; minute < 44; minute += 2) {
      s.TimePasses(120);
      s.CallerTypes("k");
    }
    // Past the session's 45 minutes.
    s.TimePasses(61);
  };
  // Durations are cut where the clock may vary: 181 seconds idle is logged as 0:03:01 or a little
  // more, and F8 after 75 seconds as 0:01:15 or so. Just the time limit is preceded by the
  // warning, as the other sessions end long before their last minute.
  const Case cases[] = {
      {"the time limit", typing, "TIME LIMIT EXCEEDED.", " 0:4", true},
      {"the idle time-out", [](testing::DoorScenario& s) { s.TimePasses(3 * 60 + 1); }, "No input in 3 minutes.",
       " 0:03:0", false},
      {"the sysop's F8",
       [](testing::DoorScenario& s) {
         s.TimePasses(75);
         s.SysopPresses(kF8);
       },
       "Returning you to Test Board....", " 0:01:1", false},
      {"a hang-up", [](testing::DoorScenario& s) { s.CallerHangsUp(); }, "", " 0:00:00", false},
  };
  for (const Case& c : cases) {
    testing::TcpListener board;  // the kernel completes the connection; nobody need answer
    const Connection connection = ConnectedWhile(board, c.meanwhile);
    const std::string& received = connection.received;
    EXPECT_NE(received.find("To come back here, press Ctrl-X three times in a row."), std::string::npos);
    EXPECT_NE(received.find(c.ending), std::string::npos) << c.what;
    EXPECT_EQ(received.find("one minute left") != std::string::npos, c.warned) << c.what << ": the warning";
    // These endings close the whole session, unlike a board that hangs up, after which the caller
    // is back at the search menu.
    EXPECT_EQ(received.find("You are back in"), std::string::npos) << c.what << ": the session ended";
    EXPECT_NE(connection.log.find(LoggedConnection(connection.address, c.duration)), std::string::npos)
        << c.what << ": " << connection.log;
  }
}

// The board answers and asks about one option after another, as much as its socket
// takes, and never reads the door's answers: they soon fill all the room there is
// toward it, and the door's backlog too.
void NegotiateWithoutReading(testing::TcpListener& listener, std::unique_ptr<testing::SocketPeer>& board) {
  // The peer is handed to the caller's pointer, because the connection has to stay open after this
  // step; a local one would be gone when the function returns.
  board = std::make_unique<testing::SocketPeer>(listener.Accept(5));
  // A fatal assertion returns from the function it stands in, which is why this one returns void.
  // The session itself plays on.
  ASSERT_GE(board->fd(), 0);
  std::string requests;
  for (int option = 40; option < 250; ++option)
    requests += testing::Iac(testing::telnet_bytes::kDo, static_cast<char>(option));
  // The send does not block, so the loop ends when the socket has no more room or the door has
  // closed it. MSG_NOSIGNAL turns the latter into an error instead of a signal that would end the
  // test program.
  while (send(board->fd(), requests.data(), requests.size(), MSG_DONTWAIT | MSG_NOSIGNAL) > 0) {
  }
}

TEST(BoardConnect, ABoardThatNeverReadsKeepsNeitherTheCallerNorTheSysop) {
  struct Case {
    const char* what;
    std::function<void(testing::DoorScenario&)> meanwhile;
    std::string ending;
    std::string duration;
    bool told;  // that the board takes none of his keys
  };
  const std::string dropped = "the board takes none of your keys; press Ctrl-X three times in a\r\nrow to come back";
  // In the idle case the key at 120 seconds restarts the count, so the time-out comes after 120 +
  // 181 = 301 seconds, logged as 0:05:01 or so; without the restart it would come at three
  // minutes. It is also the one case where a key meant for the board is typed, hence the one where
  // the caller is told.
  const Case cases[] = {
      {"the escape", [](testing::DoorScenario& s) { s.CallerTypes("\x18\x18\x18"); },
       "You are back in BBSVINTA, at the list's search menu.", " 0:00:00", false},
      {"the sysop's F8", [](testing::DoorScenario& s) { s.SysopPresses(kF8); }, "Returning you to Test Board....",
       " 0:00:00", false},
      {"a hang-up", [](testing::DoorScenario& s) { s.CallerHangsUp(); }, "", " 0:00:00", false},
      {"the idle time-out, which his keys restart",
       [](testing::DoorScenario& s) {
         s.TimePasses(120);
         s.CallerTypes("k");
         s.TimePasses(3 * 60 + 1);
       },
       "No input in 3 minutes.", " 0:05:0", true},
  };
  for (const Case& c : cases) {
    testing::TcpListener listener(4096);
    // Declared outside the steps, so that the silent board stays connected until the session is
    // over and the checks are done.
    std::unique_ptr<testing::SocketPeer> board;
    const Connection connection = ConnectedWhile(listener, [&](testing::DoorScenario& s) {
      // The flood is queued ahead of the case's own steps, so the way to the board is already full
      // when the caller or the sysop acts.
      s.Then([&] { NegotiateWithoutReading(listener, board); });
      c.meanwhile(s);
    });
    EXPECT_NE(connection.received.find(c.ending), std::string::npos) << c.what;
    EXPECT_NE(connection.log.find(LoggedConnection(connection.address, c.duration)), std::string::npos)
        << c.what << ": " << connection.log;
    EXPECT_EQ(connection.received.find(dropped) != std::string::npos, c.told) << c.what << ": the caller is told";
  }
}

}  // namespace
}  // namespace vinta
