// The sysop's terminal as the session ends: its last frame and the goodbye wait
// for a terminal that has no room, as the caller's last words do.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"
#include "support/vterm_screen.h"

#ifdef VINTA_HAVE_VTERM
namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

constexpr char kMore[] = "More [Y]es,(N)o,(NS)? ";

// Pages of help whose rows all differ from the rows of the page before: each page
// costs the sysop's terminal a whole screen.
std::string HelpPages(int pages) {
  std::string text;
  for (int line = 0; line < pages * 23; ++line) text += std::string(79, static_cast<char>('A' + line % 26)) + "\r\n";
  return text;
}

// Waits until the door has ended, or sleeps in a wait of its own, within the time.
bool EndedOrAsleep(DoorProcess& door, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!door.Ended() && !door.Asleep()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The row that shows text, 0 when none does.
int RowShowing(const testing::VtermScreen& screen, const std::string& text) {
  for (int row = 1; row <= screen.rows(); ++row)
    if (screen.RowText(row).find(text) != std::string::npos) return row;
  return 0;
}

// Nobody reads the sysop's terminal while the caller pages through the help and
// leaves: it fills, and takes nothing more until the door has ended its session.
// Read then, it gets the last frame and the goodbye after it.
TEST(SysopScreenEnd, AFullTerminalGetsTheLastFrameOnceItIsReadAgain) {
  testing::TempDir board;
  board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45));
  board.Write("VINTA.MEN", "The menu\r\n");
  board.Write("VINTA.HLP", HelpPages(120));
  board.Write("VINTA.EPI", "Goodbye\r\n");
  PseudoTerminal modem;
  PseudoTerminal sysop({.hold_device = true});
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                   {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=" + sysop.device(), "VINTA_COM1=" + modem.device()});
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("H\r");
  ASSERT_TRUE(modem.WaitFor(kMore));
  while (sysop.RoomAtDoor()) {
    modem.Type("Y\r");
    ASSERT_TRUE(modem.WaitFor(kMore)) << "the help ran out before the sysop's terminal filled";
  }
  modem.Type("N\r");
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("Q\r");
  ASSERT_TRUE(modem.WaitFor("Returning you to Test Board....\n\r\n\x1b[0m"));
  // The session is over for the caller. The sysop's terminal is read again once
  // the door has ended too, or sleeps: then it can only be waiting for room there.
  ASSERT_TRUE(EndedOrAsleep(door, 10));

  while (!door.Ended()) sysop.Drain(0.05);
  sysop.Drain(0.05);
  EXPECT_EQ(door.WaitExit(0), 0);
  testing::VtermScreen screen(25, 80);
  screen.Feed(sysop.received());
  const int last_row = RowShowing(screen, "Returning you to Test Board....");
  ASSERT_NE(last_row, 0) << "the last frame never came";
  EXPECT_EQ(screen.cursor_row(), last_row + 1) << "the goodbye never came";
  EXPECT_EQ(screen.cursor_column(), 1);
}

}  // namespace
}  // namespace vinta
#endif
