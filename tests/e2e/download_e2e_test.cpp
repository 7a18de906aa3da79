// A download through a real ZMODEM transfer: the door hands its line to sz, the
// test's rz receives on the caller's side of the pty.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "platform/shell_command.h"
#include "support/child_process.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

const std::string kCatalogPrompt = "Enter # of list to download, (L)ist, (Q)uit? ";
// What lrzsz's rz sends again, ten seconds on, when the sender's "over and out" does
// not reach it: its finish header, in one write.
const std::string kRetriedFinish = "**\x18" "B0800000000022d\r\x8a";

// Each piece written alone, 0.2 s apart: the keys of a caller at human speed, or the
// frames of a receiver, each of which it writes whole.
void TypeApart(PseudoTerminal& modem, const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) {
    modem.Type(piece);
    modem.Drain(0.2);
  }
}

// The state letter of a process in /proc (S sleeping, Z zombie ...), 'X' when it is gone.
char ProcessState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t after_name = text.rfind(')');
  return after_name == std::string::npos || after_name + 2 >= text.size() ? 'X' : text[after_name + 2];
}

class DownloadOnPty : public ::testing::Test {
 protected:
  DownloadOnPty() {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", 45));
    board.Write("VINTA.MEN", "The menu\r\n");
    board.Write("VINTA.DWN", "USBBS.LST   The national list\r\nNOWHERE.LST A program that is not there\r\n");
    // T ends at once, as a sender does while the receiver still finishes; H never
    // ends on its own, and D does not even hear TERM or HUP. Both say who they are
    // (the first "$" of a command line is the speed's place, so ": $" takes it).
    board.Write("VINTA.PRO",
                "Z  Zmodem\r\nsz -q\r\n\r\nN  Nothing\r\n/no/such/transfer/program 2>/dev/null\r\n\r\n"
                "T  Sent\r\ntrue\r\n\r\n"
                "H  Hangs\r\n: $; echo $$ >child.pid; exec sleep 1000 || true\r\n\r\n"
                "D  Deaf\r\n: $; trap '' TERM HUP; echo $$ >child.pid; exec sleep 1000 || true\r\n\r\n");
    // Every byte value, the ZMODEM escapes and XON/XOFF among them.
    std::mt19937 random(7);
    for (int n = 0; n < 60000; ++n) list_file += static_cast<char>(random() & 0xFF);
    board.Write("DOWNLIST/USBBS.LST", list_file);
    board.Write("DOWNLIST/NOWHERE.LST", "x");
    door = std::make_unique<DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_COM1=" + modem.device()});
  }
  // Chooses a catalog entry and a protocol, up to the hand-over.
  void Choose(const std::string& entry, const std::string& protocol) {
    modem.Type(entry + "\r");
    ASSERT_TRUE(modem.WaitFor("Select protocol or (A)bort download? "));
    modem.Type(protocol + "\r");
    ASSERT_TRUE(modem.WaitFor("Begin transfer now (CTRL X (Several times) to abort)\r\n"));
  }

  testing::TempDir board;
  std::string list_file;
  PseudoTerminal modem;
  std::unique_ptr<DoorProcess> door;
};

TEST_F(DownloadOnPty, TheFileArrivesWholeAndTheCatalogFollows) {
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("D\r");
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt));
  Choose("1", "Z");
  testing::TempDir inbox;
  EXPECT_EQ(modem.Run({"rz", "-q"}, inbox.path(), 60), 0);
  EXPECT_EQ(inbox.Read("USBBS.LST"), list_file);
  ASSERT_TRUE(modem.WaitFor("\f", 10));
  ASSERT_TRUE(modem.WaitFor("    1) USBBS.LST   The national list"));
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt));

  // A program that is not there: the line comes back all the same, and the caller
  // is told that he has no file.
  Choose("2", "N");
  ASSERT_TRUE(modem.WaitFor("Sorry John, the transfer of NOWHERE.LST did not complete.", 10));
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt));
  modem.Type("Q\r");
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("Q\r");
  ASSERT_TRUE(modem.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door->WaitExit(5), 0);
  std::string log = board.Read("VINTA.LOG");
  EXPECT_NE(log.find(" Downloaded USBBS.LST    ("), std::string::npos) << log;
  EXPECT_NE(log.find(" Incomplete NOWHERE.LST  ("), std::string::npos) << log;
  EXPECT_EQ(log.find(" Downloaded NOWHERE.LST"), std::string::npos) << log;
}

// A receiver that goes on talking after the sender has ended (a ZMODEM receiver's
// last headers): the door lists the catalog only once the line is quiet, and none of
// the receiver's bytes reads as the caller's answer.
TEST_F(DownloadOnPty, TheReceiversLastWordsAreNeitherAnsweredNorTalkedOver) {
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("D\r");
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt));
  Choose("1", "T");
  std::string while_talking;
  for (double stop = testing::MonotonicSeconds() + 2; testing::MonotonicSeconds() < stop;) {
    modem.Type("**\x18" "B0800000000022d\r\x8a");
    while_talking += modem.Receive(0.1);
  }
  EXPECT_EQ(while_talking.find('\f'), std::string::npos) << "the catalog went to a receiver still talking";
  ASSERT_TRUE(modem.WaitFor("    1) USBBS.LST   The national list", 10));
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt));
  EXPECT_EQ(modem.Receive(1.5), "") << "a header was taken for an answer";
  modem.Type("Q\r");
  ASSERT_TRUE(modem.WaitFor("Command? "));
  EXPECT_NE(board.Read("VINTA.LOG").find(" Downloaded USBBS.LST    ("), std::string::npos);
}

// A ZMODEM receiver that missed the sender's "over and out" sends its finish header
// again seconds later, at the catalog prompt: neither it, nor an "OO", nor a cancel's
// CANs and backspaces is typed into the answer.
TEST_F(DownloadOnPty, TheReceiversRetriedFinishAtThePromptIsNoAnswer) {
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("D\r");
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt));
  Choose("1", "T");
  ASSERT_TRUE(modem.WaitFor("    1) USBBS.LST   The national list", 10));
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt));
  const std::string finish_with_xon = kRetriedFinish + "\x11";
  TypeApart(modem, {kRetriedFinish, "OO", finish_with_xon, std::string(8, '\x18') + std::string(8, '\b'), "Q", "\r"});
  ASSERT_TRUE(modem.WaitFor("Command? "));
  const std::string answered = modem.received().substr(modem.received().rfind(kCatalogPrompt));
  EXPECT_EQ(answered.find("B08"), std::string::npos) << answered;
  EXPECT_EQ(answered.find("OO"), std::string::npos) << answered;
  EXPECT_NE(answered.find(kCatalogPrompt + "Q\r\n"), std::string::npos) << "only Q was typed\n" << answered;
}

// After a real download the caller's keys, typed at human speed, reach the text
// search as he typed them: neither his Os nor the backspaces after his Ctrl-X are
// taken for a receiver's.
TEST(DownloadThenSearch, KeysTypedAfterARealDownloadReachTheSearchWhole) {
  testing::TempDir board;
  std::filesystem::copy(VINTA_SOURCE_DIR "/demo", board.path(), std::filesystem::copy_options::recursive);
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", 45));
  PseudoTerminal modem;
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                   {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_COM1=" + modem.device()});
  for (auto [marker, answer] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Press [ENTER] to Continue", "\r"}, {"Command? ", "D\r"}, {"(Q)uit? ", "1\r"},
           {"Select protocol or (A)bort download? ", "Z\r"}}) {
    ASSERT_TRUE(modem.WaitFor(marker)) << marker;
    modem.Type(answer);
  }
  ASSERT_TRUE(modem.WaitFor("Begin transfer now"));
  testing::TempDir inbox;
  ASSERT_EQ(modem.Run({"rz", "-q"}, inbox.path(), 60), 0);
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt, 10));
  TypeApart(modem, {kRetriedFinish, "Q", "\r"});
  for (auto [marker, answer] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Command? ", "S\r"}, {"(Q)uit? ", "1\r"}, {"or (Q)uit? ", "T\r"}}) {
    ASSERT_TRUE(modem.WaitFor(marker)) << marker;
    modem.Type(answer);
  }
  ASSERT_TRUE(modem.WaitFor("([ENTER] to quit)? "));
  TypeApart(modem, {"M", "O", "O", "N", "\r"});
  ASSERT_TRUE(modem.WaitFor("Search for [ MOON ] in"));
  ASSERT_TRUE(modem.WaitFor("([ENTER] to quit)? "));
  modem.Type("\r");
  ASSERT_TRUE(modem.WaitFor("or (Q)uit? "));
  modem.Type("T\r");
  ASSERT_TRUE(modem.WaitFor("([ENTER] to quit)? "));
  TypeApart(modem, {"a", "b", "c", "\x18", "\x18", "\b", "\b", "d", "\r"});
  EXPECT_TRUE(modem.WaitFor("Search for [ AD ] in"));
  modem.HangUp();
  EXPECT_EQ(door.WaitExit(5), 0);
}

// The board's SIGTERM or SIGHUP, or the caller's hang-up, while a transfer program
// has the line: the program hears of it, whatever is left of it is killed, and the
// door ends as for a lost carrier, all within a few seconds.
TEST_F(DownloadOnPty, SignalsAndHangUpsReachARunningTransfer) {
  struct Case {
    const char* name;
    const char* protocol;
    std::function<void(PseudoTerminal&, int door_pid)> act;
  } cases[] = {
      {"SIGTERM", "H", [](PseudoTerminal&, int door_pid) { kill(door_pid, SIGTERM); }},
      {"SIGHUP", "H", [](PseudoTerminal&, int door_pid) { kill(door_pid, SIGHUP); }},
      {"the caller hangs up", "H", [](PseudoTerminal& line, int) { line.HangUp(); }},
      {"SIGTERM to a program deaf to it", "D", [](PseudoTerminal&, int door_pid) { kill(door_pid, SIGTERM); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir node;
    for (const char* name : {"VINTA1.DEF", "BOARD/DORINFO1.DEF", "VINTA.MEN", "VINTA.DWN", "VINTA.PRO",
                             "DOWNLIST/USBBS.LST"})
      node.Write(name, board.Read(name));
    PseudoTerminal line;
    DoorProcess door_process(VINTA_BINARY, {"1"}, node.path(),
                             {"VINTA_DRIVE_C=" + node.path(), "VINTA_LOCAL=none", "VINTA_COM1=" + line.device()});
    ASSERT_TRUE(line.WaitFor("Command? "));
    line.Type("D\r");
    ASSERT_TRUE(line.WaitFor(kCatalogPrompt));
    line.Type("1\r");
    ASSERT_TRUE(line.WaitFor("Select protocol or (A)bort download? "));
    line.Type(std::string(c.protocol) + "\r");
    int child = -1;
    for (double give_up = testing::MonotonicSeconds() + 10; child <= 0 && testing::MonotonicSeconds() < give_up;) {
      std::ifstream pid_file(node.Path("child.pid"));
      if (!(pid_file >> child)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(child, 0) << "the program never ran";
    ASSERT_EQ(ProcessState(child), 'S') << "the program is running";
    double told = testing::MonotonicSeconds();
    c.act(line, door_process.pid());
    EXPECT_EQ(door_process.WaitExit(platform::kInterruptGraceSeconds + 5), 0);
    EXPECT_LT(testing::MonotonicSeconds() - told, platform::kInterruptGraceSeconds + 3);
    char state = ProcessState(child);
    EXPECT_TRUE(state == 'X' || state == 'Z') << "the program outlived the door: " << state;
    if (state != 'X' && state != 'Z') kill(child, SIGKILL);
    EXPECT_NE(node.Read("VINTA.LOG").find(" Dropped Carrier "), std::string::npos) << node.Read("VINTA.LOG");
  }
}

}  // namespace
}  // namespace vinta
