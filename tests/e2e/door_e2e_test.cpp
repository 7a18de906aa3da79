// The real door program on ptys: the test is the caller's modem and the sysop's terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/child_process.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"
#include "support/vterm_screen.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

class DoorOnPty : public ::testing::Test {
 protected:
  DoorOnPty() {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45));
    board.Write("VINTA.MEN", "The menu\r\n");
    board.Write("VINTA.EPI", "Goodbye\r\n");
  }
  // Starts the door with the caller on the modem pty (or on standard input/output).
  void Start(const std::string& local = "none", bool stdio = false) {
    std::vector<std::string> environment = {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=" + local};
    if (stdio) {
      environment.push_back("VINTA_LINE=stdio");
    } else {
      environment.push_back("VINTA_COM1=" + modem.device());
    }
    door = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board.path(), environment,
                                         stdio ? modem.device() : "");
  }

  testing::TempDir board;
  PseudoTerminal modem;
  std::unique_ptr<DoorProcess> door;
};

TEST_F(DoorOnPty, StartsWithTheExactBytesAndQuitsWithExitCodeZero) {
  Start();
  ASSERT_TRUE(modem.WaitFor("Command? \x1b[0m"));
  EXPECT_EQ(modem.received(),
            std::string(1, '\0') + "\f\x1b[36;40;1mBBSVINTA (c) 2026 The BBSVINTA Team. All rights reserved.\r\n" +
                "\f\x1b[37;40mThe menu\r\n\x1b[36;40;1m(John, 46 min left) Enter BBSVINTA Command? \x1b[0m");
  modem.Type("q\r");
  ASSERT_TRUE(modem.WaitFor("Goodbye\r\n"));
  ASSERT_TRUE(modem.WaitFor("Returning you to Test Board....\n\r\n\x1b[0m"));
  EXPECT_EQ(door->WaitExit(5), 0);
}

TEST_F(DoorOnPty, CarrierLossEndsTheDoorAtOnceAndIsLogged) {
  Start();
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.HangUp();
  EXPECT_EQ(door->WaitExit(1), 0);
  std::string log = board.Read("VINTA.LOG");
  ASSERT_EQ(log.size(), 79u);
  EXPECT_EQ(log.substr(0, 56), "John Smith" + std::string(22, ' ') + " Dropped Carrier " + std::string(7, ' '));
}

TEST_F(DoorOnPty, SysopChatsWithF10AndEndsTheDoorWithF8) {
  PseudoTerminal sysop;
  Start(sysop.device());
  ASSERT_TRUE(modem.WaitFor("Command? "));
  sysop.Type("\x1b[21~");
  ASSERT_TRUE(modem.WaitFor("Hello John, This is Sysop in 2 way chat mode,\r\n"));
  modem.Type("hello");
  ASSERT_TRUE(modem.WaitFor("hello"));
  ASSERT_TRUE(sysop.WaitFor("hello"));
  sysop.Type("\x1b");
  ASSERT_TRUE(modem.WaitFor("\nChat mode terminated\n"));
  ASSERT_TRUE(modem.WaitFor("Command? "));
  sysop.Type("\x1b[19~");
  ASSERT_TRUE(modem.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door->WaitExit(5), 0);
  EXPECT_EQ(modem.received().find("Goodbye"), std::string::npos);
}

// The caller types the sysop's F10 at the prompt; the prompt after his next Enter
// shows whether he got the sysop's screen (its status line) or the chat.
void ExpectNothingOfTheSysops(PseudoTerminal& modem, DoorProcess& door) {
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("\x1b[21~");
  modem.Type("\r");
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("Q\r");
  ASSERT_TRUE(modem.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door.WaitExit(5), 0);
  EXPECT_EQ(modem.received().find("Min left"), std::string::npos);
  EXPECT_EQ(modem.received().find("F8=End F10=Chat"), std::string::npos);
  EXPECT_EQ(modem.received().find("2 way chat mode"), std::string::npos);
}

TEST_F(DoorOnPty, ASysopTerminalThatIsTheCallersLineThroughASymlinkIsLetGo) {
  testing::TempDir links;
  std::string link = links.Path("sysop");
  std::filesystem::create_symlink(modem.device(), link);
  Start(link);
  ExpectNothingOfTheSysops(modem, *door);
}

// Set up as a getty would: the modem's tty is the door's controlling terminal and
// its standard input and output, and VINTA_LOCAL is empty.
TEST_F(DoorOnPty, AControllingTerminalThatIsTheModemIsNotTheSysops) {
  door = std::make_unique<DoorProcess>(
      VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
      std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=", "VINTA_COM1=" + modem.device()},
      DoorProcess::Streams{.stdio_device = modem.device(), .controlling_terminal = true});
  ExpectNothingOfTheSysops(modem, *door);
}

// Fills the terminal's output queue to the brim with NULs, which a terminal ignores.
// The kernel moves queued bytes on to the far end's input a moment later, which
// makes room again until that is full too: so the queue is filled a few times over.
void FillOutputQueue(int device_fd) {
  fcntl(device_fd, F_SETFL, fcntl(device_fd, F_GETFL) | O_NONBLOCK);
  const std::string nuls(4096, '\0');
  for (int round = 0; round < 5; ++round) {
    while (write(device_fd, nuls.data(), nuls.size()) > 0) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Nobody reads the sysop's terminal and it is full: the caller's echoes come as fast
// as he types, and the screen catches up once it is read again.
TEST_F(DoorOnPty, AStuckSysopScreenNeverSlowsTheCaller) {
  PseudoTerminal sysop({.hold_device = true});
  Start(sysop.device());
  ASSERT_TRUE(modem.WaitFor("Command? "));
  ASSERT_TRUE(sysop.WaitFor("Command?"));
  FillOutputQueue(sysop.device_fd());
  double start = testing::MonotonicSeconds();
  constexpr int kKeys = 30;  // the prompt and the keys stay on one row
  for (int key = 0; key < kKeys; ++key) {
    modem.Type("a");
    ASSERT_TRUE(modem.WaitFor("a"));
  }
  EXPECT_LT(testing::MonotonicSeconds() - start, 10) << "the echoes waited for the sysop's screen";
#ifdef VINTA_HAVE_VTERM
  testing::VtermScreen screen(25, 80);
  screen.Feed(sysop.received());
  auto caught_up = [&screen] {
    for (int row = 1; row <= 25; ++row) {
      if (screen.RowText(row).find("Command? " + std::string(kKeys, 'a')) != std::string::npos) return true;
    }
    return false;
  };
  for (int tries = 0; tries < 20 && !caught_up(); ++tries) screen.Feed(sysop.ReceiveBurst(0.5));
  EXPECT_TRUE(caught_up()) << "the screen shows every echo";
#endif
}

TEST_F(DoorOnPty, ServesACallerOnStandardInputAndOutput) {
  Start("none", true);
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("Q\r");
  ASSERT_TRUE(modem.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door->WaitExit(5), 0);
}

}  // namespace
}  // namespace vinta
