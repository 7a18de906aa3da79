// The real door with a FIFO where a file should be: nobody is at the FIFO's far
// end, so a door that opened it would wait there for ever. It counts as a file
// that is not there: the door says so and goes on (or ends) at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

// A remote caller's board with a FIFO in place of one file; the door on the modem
// and sysop ptys.
struct BoardWithFifo {
  explicit BoardWithFifo(const std::string& fifo) {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "1", 45));
    board.Write("VINTA.MEN", "The menu\r\n");
    std::remove(board.Path(fifo).c_str());
    made = mkfifo(board.Path(fifo).c_str(), 0666) == 0;
    door = std::make_unique<DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=" + sysop.device(),
                                 "VINTA_COM1=" + modem.device()});
  }
  testing::TempDir board;
  bool made = false;
  PseudoTerminal modem;
  PseudoTerminal sysop;
  std::unique_ptr<DoorProcess> door;
};

TEST(FifoInPlaceOfAFile, ScreensAndCatalogsAreMissingFiles) {
  struct Case {
    const char* fifo;
    const char* command;
    bool pause;  // the notice is followed by "Press [ENTER] to Continue"
  };
  for (const Case& c : {Case{"VINTA.HLP", "h\r", false}, Case{"VINTA.BBS", "s\r", true}}) {
    BoardWithFifo board(c.fifo);
    ASSERT_TRUE(board.made) << c.fifo;
    ASSERT_TRUE(board.modem.WaitFor("Command? ")) << c.fifo;
    board.modem.Type(c.command);
    EXPECT_TRUE(board.modem.WaitFor("John, Missing file " + std::string(c.fifo) + " - Please tell Sysop")) << c.fifo;
    if (c.pause) {
      EXPECT_TRUE(board.modem.WaitFor("Press [ENTER] to Continue")) << c.fifo;
      board.modem.Type("\r");
    }
    EXPECT_TRUE(board.modem.WaitFor("Command? ")) << c.fifo;
    board.modem.Type("q\r");
    EXPECT_EQ(board.door->WaitExit(10), 0) << c.fifo;
  }
}

TEST(FifoInPlaceOfAFile, ADropFileOrNodeConfigurationEndsTheDoorWithItsNotice) {
  struct Case {
    const char* fifo;
    const char* notice;
  };
  const Case cases[] = {
      {"BOARD/DORINFO1.DEF", "DORINFO1.DEF Not found - Check configuration"},
      {"VINTA1.DEF", "VINTA1.DEF not found - terminating"},
  };
  for (const Case& c : cases) {
    BoardWithFifo board(c.fifo);
    ASSERT_TRUE(board.made) << c.fifo;
    EXPECT_TRUE(board.sysop.WaitFor(c.notice, 10)) << c.fifo;
    EXPECT_EQ(board.door->WaitExit(10), 0) << c.fifo;
  }
}

}  // namespace
}  // namespace vinta
