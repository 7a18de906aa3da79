// Sessions without a serial line (the caller at the sysop's terminal, local runs)
// end on SIGTERM, SIGHUP and the loss of that terminal, as remote sessions do.
#include <signal.h>
#include <termios.h>

#include <gtest/gtest.h>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

// How the session is ended.
enum class Ending { kTerminate, kHangupSignal, kTerminalClosed };

// Each test starts the door on the sysop's pty, waits for a prompt, ends the session in the way
// its parameter names, and then checks exit status, terminal modes and log.
class LocalSessionEnd : public ::testing::TestWithParam<Ending> {
 protected:
  LocalSessionEnd() {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    // COM0: the caller is logged on at the board's own keyboard.
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("DEMO", "CALLER", "COM0", "0 BAUD,N,8,1", "2", 60));
    board.Write("VINTA.MEN", "The menu\r\n");
    // Read before Start runs, so these are the modes the terminal had before the door touched it.
    tcgetattr(sysop.device_fd(), &found_modes);
  }
  // The tail is the program's only argument: "1" runs node 1, "/L" opens the maintenance menu.
  void Start(const std::string& tail) {
    door = std::make_unique<DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{tail}, board.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=" + sysop.device()});
  }
  void End(Ending ending) {
    if (ending == Ending::kTerminate) kill(door->pid(), SIGTERM);
    if (ending == Ending::kHangupSignal) kill(door->pid(), SIGHUP);
    if (ending == Ending::kTerminalClosed) sysop.HangUp();
  }
  bool ModesRestored() {
    termios now{};
    tcgetattr(sysop.device_fd(), &now);
    // Just the local and input flags are compared, so a change to the output flags, control flags
    // or special characters does not fail a test.
    return now.c_lflag == found_modes.c_lflag && now.c_iflag == found_modes.c_iflag;
  }

  testing::TempDir board;
  PseudoTerminal sysop{{.raw = false, .hold_device = true}};
  termios found_modes{};
  // Declared last and so destroyed first, while the pty and the directory it uses still exist.
  std::unique_ptr<DoorProcess> door;
};

TEST_P(LocalSessionEnd, ACallerAtTheLocalKeyboardIsReturnedOrDropped) {
  Start("1");
  ASSERT_TRUE(sysop.WaitFor("Command?", 30));
  End(GetParam());
  ASSERT_EQ(door->WaitExit(10), 0);
  if (GetParam() != Ending::kTerminalClosed) {
    EXPECT_TRUE(ModesRestored());
  }
  std::string log = board.Read("VINTA.LOG");
  if (GetParam() == Ending::kTerminate) {
    EXPECT_EQ(log, "") << "the board asked for the door's end";
  } else {
    // The name is padded to 32 columns: "Demo Caller" takes 11 and the blanks 21.
    EXPECT_NE(log.find("Demo Caller" + std::string(21, ' ') + " Dropped Carrier "), std::string::npos) << log;
  }
}

TEST_P(LocalSessionEnd, ALocalRunEndsTheProgramNotJustTheRun) {
  Start("/L");
  ASSERT_TRUE(sysop.WaitFor("Enter Selection", 30));
  // Choice 3, then Enter at the node prompt: node 1.
  sysop.Type("3\r\r");
  ASSERT_TRUE(sysop.WaitFor("Command?", 30));
  End(GetParam());
  ASSERT_EQ(door->WaitExit(10), 0);
  if (GetParam() != Ending::kTerminalClosed) {
    EXPECT_TRUE(ModesRestored());
    sysop.Drain(0.2);
    // The first menu printed the same words, so the check covers unconsumed output rather than
    // everything received.
    EXPECT_EQ(sysop.Unconsumed().find("Enter Selection"), std::string::npos) << "no menu after the run";
  }
}

std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
  // The enum value is the index, so the order must follow Ending: kHangupSignal is 1 and gives
  // "Sighup".
  static const char* const kNames[] = {"Sigterm", "Sighup", "TerminalClosed"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Endings, LocalSessionEnd,
                         ::testing::Values(Ending::kTerminate, Ending::kHangupSignal, Ending::kTerminalClosed),
                         EndingName);

}  // namespace
}  // namespace vinta
