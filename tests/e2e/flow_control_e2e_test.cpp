// The real door on a pty with XON/XOFF handshaking: the test is the caller's modem.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/child_process.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

// Node 1 with handshaking kind 1 (XON/XOFF) and a remote caller on COM1.
void WriteXonXoffBoard(const testing::TempDir& board) {
  std::string config = testing::NodeConfigLine(2);
  config.replace(config.find("\"COM1\",0"), 8, "\"COM1\",1");
  board.Write("VINTA1.DEF", config);
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45));
  board.Write("VINTA.MEN", "The menu\r\n");
}

// The door has read everything typed so far. A pty hands typed bytes over to the
// device a moment later, so the queue is first given that moment to fill.
bool AllRead(const PseudoTerminal& modem) {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  double give_up = testing::MonotonicSeconds() + 10;
  while (modem.WaitingAtDoor() > 0) {
    if (testing::MonotonicSeconds() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(FlowControlOnPty, KeysTypedWhileTheDoorWasHeldAreEchoedOnceTheCallerLetsItGo) {
  testing::TempDir board;
  WriteXonXoffBoard(board);
  PseudoTerminal modem({.hold_device = true});
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                   {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_COM1=" + modem.device()});
  ASSERT_TRUE(modem.WaitFor("Command? ", 10));
  modem.Type("\x13k");  // the caller stops the door, whose echo of k then waits
  ASSERT_TRUE(AllRead(modem));
  const std::string burst(800, 'm');
  modem.Type(burst);
  ASSERT_TRUE(modem.WaitFor("\x13", 10)) << "more than 768 waiting: the door stops the caller";
  modem.Type("\x11");
  ASSERT_TRUE(modem.WaitFor("k", 10));
  // The burst went into the door's ring while it was held: it is echoed at once,
  // and the door takes back its XOFF as it reads.
  ASSERT_TRUE(modem.WaitFor(burst, 10)) << "the keys waited in the ring";
  EXPECT_NE(modem.received().find("\x11", modem.received().find("\x13")), std::string::npos);
}

}  // namespace
}  // namespace vinta
