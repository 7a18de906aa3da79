// The sysop's screen for every node: a stdio door on a pty, watched by the real
// bbsvinta --watch on a second pty read through a terminal emulator.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>

#include "machine/watch_protocol.h"

#include "support/child_process.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/local_user.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"
#include "support/vterm_screen.h"

#ifdef VINTA_HAVE_VTERM

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

// What a terminal sends for F8 and F10, and the single byte of Ctrl-], typed into the watcher's
// pty as a sysop's keyboard would send them.
constexpr char kF8[] = "\x1b[19~";
constexpr char kF10[] = "\x1b[21~";
constexpr char kDetach[] = "\x1d";

// A watcher's terminal: the pty it runs on, and what an emulator of 26 rows shows.
class WatcherTerminal {
 public:
  // Set before Watch() starts a program on this pty, and equal to the emulator's size below, so
  // that the rows drawn are the rows looked up.
  WatcherTerminal() { pty.SetWindowSize(26, 80); }
  // Waits until some row shows text.
  bool WaitForRow(const std::string& text, double timeout_seconds = 10) {
    double deadline = testing::MonotonicSeconds() + timeout_seconds;
    // Looks at least once, even with no time left. The search is over the emulator's current rows,
    // not the byte stream: text that a later frame has overwritten is no longer found.
    do {
      pty.Drain(0.05);
      // received() keeps everything since the start, so only the part past fed_ is new. With 300
      // bytes fed and 420 received, the last 120 go in; feeding the old ones again would replay
      // old cursor moves over the present screen.
      screen.Feed(pty.received().substr(fed_));
      fed_ = pty.received().size();
      if (!RowWith(text).empty()) return true;
    } while (testing::MonotonicSeconds() < deadline);
    ADD_FAILURE() << "the watcher shows no " << text << " after: " << pty.received();
    return false;
  }
  // The first row that shows text, "" when none.
  std::string RowWith(const std::string& text) const {
    for (int row = 1; row <= screen.rows(); ++row)
      if (screen.RowText(row).find(text) != std::string::npos) return screen.RowText(row);
    return "";
  }

  PseudoTerminal pty;
  testing::VtermScreen screen{26, 80};

 private:
  // How many bytes of pty.received() the emulator has already had.
  std::size_t fed_ = 0;
};

// A board with one caller, John Smith, on node 1. The board's files are written here, before any
// test starts a door. Doors and watchers find each other only through VINTA_RUN_DIR, which
// StartDoor() and Run() both point into this test's own directory, so doors elsewhere on the
// machine do not count.
class WatchedDoor : public ::testing::Test {
 protected:
  WatchedDoor() {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45));
    board.Write("VINTA.MEN", "The menu\r\n");
    board.Write("VINTA.EPI", "Goodbye\r\n");
  }
  std::string RunDirectory() const { return board.Path("run"); }
  // The caller's pty answers no cursor report: cp437 spares the charset probe its second.
  std::unique_ptr<DoorProcess> StartDoor(PseudoTerminal& line, const std::string& local = "none",
                                         const std::string& node = "1") {
    return std::make_unique<DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{node}, board.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=" + local, "VINTA_LINE=stdio",
                                 "VINTA_CHARSET=cp437", "VINTA_RUN_DIR=" + RunDirectory()},
        line.device());
  }
  std::unique_ptr<DoorProcess> Run(const std::vector<std::string>& args, PseudoTerminal& terminal,
                                   const std::string& program = VINTA_BINARY) {
    return std::make_unique<DoorProcess>(program, args, board.path(),
                                         std::vector<std::string>{"VINTA_RUN_DIR=" + RunDirectory()},
                                         terminal.device());
  }
  std::unique_ptr<DoorProcess> Watch(WatcherTerminal& terminal) { return Run({"--watch"}, terminal.pty); }
  // A bare connection to the node's socket, for watchers that misbehave.
  int Connect() const {
    // The descriptor belongs to the test that asked for it, which must close it. EXPECT is used
    // because a gtest ASSERT cannot stand in a function that returns a value.
    int socket_fd = testing::ConnectUnixSocket(RunDirectory() + "/node-1.sock");
    EXPECT_GE(socket_fd, 0);
    return socket_fd;
  }
  // The caller still gets answers at full speed: the help screen and the prompt.
  void ExpectCallerServed() {
    // WaitFor moves past what it matches, so the prompt already on show must have been waited for
    // before this call, or it would pass for the answer.
    modem.Type("?\r");
    EXPECT_TRUE(modem.WaitFor("Command? "));
  }

  testing::TempDir board;
  PseudoTerminal modem;
};

TEST_F(WatchedDoor, WatcherSeesTheScreenTypesForTheCallerAndDetaches) {
  auto door = StartDoor(modem);
  // A watcher started before the node is up would only report that no node is running, so the
  // tests wait for the caller's prompt first.
  ASSERT_TRUE(modem.WaitFor("Command? "));
  WatcherTerminal sysop;
  auto watcher = Watch(sysop);
  ASSERT_TRUE(sysop.WaitForRow("Command?"));
  EXPECT_EQ(sysop.screen.RowText(25).substr(0, 10), "John Smith");
  EXPECT_NE(sysop.screen.RowText(25).find("Node 1"), std::string::npos);
  EXPECT_NE(sysop.RowWith("Ctrl-] detaches").find("you have the keys"), std::string::npos);

  WatcherTerminal second;
  auto viewer = Watch(second);
  ASSERT_TRUE(second.WaitForRow("watching only"));
  // The viewer's key is typed first, so that a leak shows either way: ahead of the others it would
  // make the row "Command? vxyz", and later it would lie in what the modem has not consumed.
  second.pty.Type("v");
  sysop.pty.Type("xyz");
  ASSERT_TRUE(modem.WaitFor("xyz"));
  ASSERT_TRUE(second.WaitForRow("Command? xyz"));
  EXPECT_EQ(modem.Unconsumed().find('v'), std::string::npos);

  sysop.pty.Type(kDetach);
  ASSERT_TRUE(sysop.pty.WaitFor("Detached from node 1; the session goes on."));
  EXPECT_EQ(watcher->WaitExit(5), 0);
  // The keys pass to the remaining watcher when the one that held them leaves.
  ASSERT_TRUE(second.WaitForRow("you have the keys"));
  // Ends the line that still holds "xyz"; otherwise the "?" of the next step would be added to it.
  modem.Type("\r");
  ExpectCallerServed();
}

// The sysop's terminal must not be left raw when the watcher is told to end.
TEST_F(WatchedDoor, AWatcherEndedBySignalDetachesAndGivesTheTerminalBack) {
  auto door = StartDoor(modem);
  ASSERT_TRUE(modem.WaitFor("Command? "));
  // One door serves both rounds, so the second watcher also shows that the first one's end left
  // the session running.
  for (int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    WatcherTerminal sysop;
    auto watcher = Watch(sysop);
    ASSERT_TRUE(sysop.WaitForRow("Command?"));
    kill(watcher->pid(), signal_number);
    ASSERT_TRUE(sysop.pty.WaitFor("Detached from node 1; the session goes on."));
    // Status 0 means that the watcher handled the signal and left by itself.
    EXPECT_EQ(watcher->WaitExit(5), 0);
  }
  ExpectCallerServed();
}

TEST_F(WatchedDoor, WatcherChatsWithF10AndEndsTheSessionWithF8) {
  auto door = StartDoor(modem);
  ASSERT_TRUE(modem.WaitFor("Command? "));
  WatcherTerminal sysop;
  auto watcher = Watch(sysop);
  ASSERT_TRUE(sysop.WaitForRow("Command?"));
  sysop.pty.Type(kF10);
  ASSERT_TRUE(modem.WaitFor("Hello John, This is Sysop in 2 way chat mode,\r\n"));
  ASSERT_TRUE(sysop.WaitForRow("[ Press ESC to end chat mode ]"));
  modem.Type("hi sysop");
  ASSERT_TRUE(sysop.WaitForRow("hi sysop"));
  sysop.pty.Type("hi john");
  ASSERT_TRUE(modem.WaitFor("hi john"));
  // A lone ESC ends the chat, but F8 begins with the same byte. Waiting for the chat's end and the
  // prompt before typing F8 keeps the two apart.
  sysop.pty.Type("\x1b");
  ASSERT_TRUE(modem.WaitFor("\nChat mode terminated\n"));
  ASSERT_TRUE(modem.WaitFor("Command? "));
  sysop.pty.Type(kF8);
  ASSERT_TRUE(modem.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door->WaitExit(5), 0);
  ASSERT_TRUE(sysop.pty.WaitFor("The session on node 1 has ended: the sysop ended it (F8)."));
  EXPECT_EQ(watcher->WaitExit(5), 0);
}

TEST_F(WatchedDoor, TheSysopsOwnTerminalAndAWatcherWorkTogether) {
  PseudoTerminal local;
  auto door = StartDoor(modem, local.device());
  ASSERT_TRUE(modem.WaitFor("Command? "));
  ASSERT_TRUE(local.WaitFor("Command?"));
  WatcherTerminal sysop;
  auto watcher = Watch(sysop);
  ASSERT_TRUE(sysop.WaitForRow("Command?"));
  local.Type("ab");
  // The first keys must have arrived before the watcher types, or the order in "abcd" would be
  // left to chance. Unlike a second watcher, the sysop's own terminal shares the keys with the
  // watcher.
  ASSERT_TRUE(modem.WaitFor("ab"));
  sysop.pty.Type("cd");
  ASSERT_TRUE(modem.WaitFor("cd"));
  ASSERT_TRUE(sysop.WaitForRow("Command? abcd"));
  ASSERT_TRUE(local.WaitFor("cd"));
}

TEST_F(WatchedDoor, NodesListsWhoIsOnAndWhere) {
  auto door = StartDoor(modem);
  ASSERT_TRUE(modem.WaitFor("Command? "));
  PseudoTerminal terminal;
  auto nodes = Run({"--nodes"}, terminal);
  // Each wait moves past one newline, so two of them mean that at least two lines are in;
  // received() still holds both.
  ASSERT_TRUE(terminal.WaitFor("\n"));
  ASSERT_TRUE(terminal.WaitFor("\n"));
  EXPECT_EQ(nodes->WaitExit(5), 0);
  std::string listing = terminal.received();
  EXPECT_NE(listing.find("1     John Smith"), std::string::npos) << listing;
  EXPECT_NE(listing.find("stdio"), std::string::npos) << listing;
  // 45 minutes on the board show as 46 in the session's first second, 45 after it.
  const bool minutes_shown =
      listing.find("   46  menu") != std::string::npos || listing.find("   45  menu") != std::string::npos;
  EXPECT_TRUE(minutes_shown) << listing;
}

TEST_F(WatchedDoor, WatchWithoutANodeNeedsExactlyOneRunning) {
  // No door has been started yet. Each refusal in this test ends with status 1 and its reason on
  // the terminal.
  PseudoTerminal nobody_on;
  auto none = Run({"--watch"}, nobody_on);
  EXPECT_TRUE(nobody_on.WaitFor("bbsvinta: no node is running"));
  EXPECT_EQ(none->WaitExit(5), 1);
  PseudoTerminal not_running;
  auto named = Run({"--watch", "7"}, not_running);
  EXPECT_TRUE(not_running.WaitFor("bbsvinta: node 7 is not running"));
  EXPECT_EQ(named->WaitExit(5), 1);

  // Node 2 reads its own files, with its number in their names, and gets its own pty as its line.
  board.Write("VINTA2.DEF", testing::NodeConfigLine(2));
  board.Write("BOARD/DORINFO2.DEF", testing::DorinfoFile("MARY", "JONES", "COM1", "9600 BAUD,N,8,1", "2", 30));
  auto first = StartDoor(modem);
  PseudoTerminal second_line;
  auto second = StartDoor(second_line, "none", "2");
  // Both doors must be up before the count is asked for, since the message names 2 nodes.
  ASSERT_TRUE(modem.WaitFor("Command? "));
  ASSERT_TRUE(second_line.WaitFor("Command? "));
  PseudoTerminal terminal;
  auto several = Run({"--watch"}, terminal);
  EXPECT_TRUE(terminal.WaitFor("bbsvinta: 2 nodes are running; name one, as in bbsvinta --watch 1"));
  EXPECT_EQ(several->WaitExit(5), 1);
}

TEST_F(WatchedDoor, AWatcherThatDiesMidFrameOrNeverReadsCostsTheCallerNothing) {
  auto door = StartDoor(modem);
  ASSERT_TRUE(modem.WaitFor("Command? "));
  // This connection is never read and stays open to the end of the test, so output meant for it
  // piles up while the caller is served.
  int stuck = Connect();
  int dying = Connect();
  char first_bytes[16];
  // Up to 16 bytes prove that the door has begun to send to this connection.
  ASSERT_GT(recv(dying, first_bytes, sizeof first_bytes, 0), 0);
  // Closed with the rest of its frame unread: the door's next write fails.
  close(dying);
  // Thirty help screens give the door plenty to send to the watcher that does not read.
  for (int round = 0; round < 30; ++round) ExpectCallerServed();

  WatcherTerminal sysop;
  auto killed = Watch(sysop);
  ASSERT_TRUE(sysop.WaitForRow("Command?"));
  // Makes the door redraw just as the watcher is killed; SIGKILL leaves the watcher no chance to
  // detach.
  modem.Type("?\r");
  kill(killed->pid(), SIGKILL);
  EXPECT_TRUE(modem.WaitFor("Command? "));
  ExpectCallerServed();
  close(stuck);
}

TEST_F(WatchedDoor, AKilledDoorsNodeStartsAgainAndItsWatcherSaysSo) {
  auto door = StartDoor(modem);
  ASSERT_TRUE(modem.WaitFor("Command? "));
  WatcherTerminal sysop;
  auto watcher = Watch(sysop);
  ASSERT_TRUE(sysop.WaitForRow("Command?"));
  // SIGKILL cannot be caught, so the door can neither say goodbye nor tidy its run directory. The
  // new door must start on the same node with whatever is left there.
  kill(door->pid(), SIGKILL);
  ASSERT_TRUE(sysop.pty.WaitFor("Lost node 1: its door ended without a word (killed?)"));
  // Status 1 here, against 0 for a session that ended in order or a watcher that detached.
  EXPECT_EQ(watcher->WaitExit(5), 1);

  PseudoTerminal second_line;
  auto again = StartDoor(second_line);
  ASSERT_TRUE(second_line.WaitFor("Command? "));
  WatcherTerminal second;
  auto second_watcher = Watch(second);
  ASSERT_TRUE(second.WaitForRow("Command?"));
  second.pty.Type(kDetach);
  EXPECT_EQ(second_watcher->WaitExit(5), 0);
}

// The door checks every connection's peer itself: a process of another user that
// connects anyway (with the modes opened up by hand) is told why and cut off.
TEST_F(WatchedDoor, AnotherUsersConnectionIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  auto door = StartDoor(modem);
  ASSERT_TRUE(modem.WaitFor("Command? "));
  // Connecting needs search permission on the directories and write permission on the socket. With
  // all three opened, the door's own check is what remains to refuse the stranger.
  ASSERT_EQ(chmod(board.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(RunDirectory().c_str(), 0755), 0);
  ASSERT_EQ(chmod((RunDirectory() + "/node-1.sock").c_str(), 0666), 0);
  testing::SocketPair relay;
  const std::string socket_path = RunDirectory() + "/node-1.sock";
  // The child runs as the other user and passes on what it was told through the relay. Its status
  // says how far it got: 2 for no connection, 3 for a failed relay, 4 for a connection that ended
  // before a whole message, 0 for success.
  int stranger = testing::ForkAs({65534, 65534}, [&] {
    int door_socket = testing::ConnectUnixSocket(socket_path);
    if (door_socket < 0) return 2;
    machine::watch::Reader reader;
    char bytes[512];
    // A message may come in several pieces, so the reader collects bytes until one is complete;
    // only the first is passed on.
    for (ssize_t got; (got = recv(door_socket, bytes, sizeof bytes, 0)) > 0;) {
      reader.Feed(bytes, static_cast<std::size_t>(got));
      if (auto message = reader.Next()) {
        // The message's kind goes first as one byte, which is the "X" in front of the text
        // expected below.
        std::string told = std::string(1, static_cast<char>(message->kind)) + message->payload + "\n";
        return send(relay.door, told.data(), told.size(), 0) == static_cast<ssize_t>(told.size()) ? 0 : 3;
      }
    }
    return 4;
  });
  // Closed only after the fork, so that the child has its copy; from then on the parent holds no
  // sending end that could keep the relay open.
  close(relay.door);
  testing::SocketPeer told(relay.peer);
  EXPECT_TRUE(told.WaitFor("Xonly the door's own user and root may watch node 1\n")) << told.received();
  EXPECT_EQ(testing::WaitForChild(stranger, 5), 0);
  ExpectCallerServed();
}

// A caller's name goes to the list as the drop file gave it, but no byte of it may
// act on the sysop's terminal: retitle it, clear it or reset it.
TEST_F(WatchedDoor, TheListShowsACallersControlBytesAsStandIns) {
  // The literal is split after \x1b and \x9b because a hex escape takes in every hex digit that
  // follows: "\x1bc" would be read as one number. 0x9b is the one-byte form of ESC [.
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("MALLORY\x1b]2;owned\x07\x1b[2J\x1b" "c\x9b" "2J", "X",
                                                         "COM1", "2400 BAUD,N,8,1", "2", 45));
  auto door = StartDoor(modem);
  ASSERT_TRUE(modem.WaitFor("Command? "));
  PseudoTerminal terminal;
  auto nodes = Run({"--nodes"}, terminal);
  ASSERT_TRUE(terminal.WaitFor("menu\n"));
  EXPECT_EQ(nodes->WaitExit(5), 0);
  const std::string& listing = terminal.received();
  EXPECT_NE(listing.find("1     Mallory?]2;Owned??[2J?C?2J X"), std::string::npos) << listing;
  for (char byte : {'\x1b', '\x07', '\x9b'}) EXPECT_EQ(listing.find(byte), std::string::npos) << listing;
}

}  // namespace
}  // namespace vinta

#endif
