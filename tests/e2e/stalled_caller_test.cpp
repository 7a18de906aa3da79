// The real door with a caller who takes none of its output: it still ends by its
// time limit, and a caller who does not take the last words either is logged as gone.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;

// A board whose caller has no minutes left (the time limit comes at once), with
// handshaking of the given kind.
void WriteBoard(const testing::TempDir& board, int handshake, const std::string& menu) {
  std::string config = testing::NodeConfigLine(2);
  config.replace(config.find("\"COM1\",0"), 8, "\"COM1\"," + std::to_string(handshake));
  board.Write("VINTA1.DEF", config);
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 0));
  board.Write("VINTA.MEN", menu);
}

void ExpectDroppedCarrier(const testing::TempDir& board) {
  EXPECT_NE(board.Read("VINTA.LOG").find("John Smith" + std::string(22, ' ') + " Dropped Carrier "),
            std::string::npos);
}

TEST(StalledCaller, AnXoffThatNeverEndsCannotHoldTheDoor) {
  testing::TempDir board;
  WriteBoard(board, 1, "The menu\r\n");
  testing::PseudoTerminal modem({.hold_device = true});
  modem.Type("\x13");  // before the door has written a byte
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                   {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_COM1=" + modem.device()});
  EXPECT_EQ(door.WaitExit(90), 0);
  ExpectDroppedCarrier(board);
}

TEST(StalledCaller, APipeNobodyReadsCannotHoldTheDoor) {
  testing::TempDir board;
  std::string menu;
  while (menu.size() < 256 * 1024) menu += std::string(78, 'M') + "\r\n";  // more than a pipe holds
  WriteBoard(board, 0, menu);
  // Both ends are opened by the door itself, so neither ever reports a hang-up.
  std::string input = board.Path("caller-in");
  std::string output = board.Path("caller-out");
  ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(output.c_str(), 0600), 0);
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                   {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=stdio"},
                   DoorProcess::Streams{.stdio_device = input, .output_device = output});
  EXPECT_EQ(door.WaitExit(90), 0);
  ExpectDroppedCarrier(board);
}

}  // namespace
}  // namespace vinta
