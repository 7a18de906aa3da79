// A download through a real ZMODEM transfer: the door hands its line to sz, the
// test's rz receives on the caller's side of the pty.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

const std::string kCatalogPrompt = "Enter # of list to download, (L)ist, (Q)uit? ";

class DownloadOnPty : public ::testing::Test {
 protected:
  DownloadOnPty() {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", 45));
    board.Write("VINTA.MEN", "The menu\r\n");
    board.Write("VINTA.DWN", "USBBS.LST   The national list\r\nNOWHERE.LST A program that is not there\r\n");
    board.Write("VINTA.PRO", "Z  Zmodem\r\nsz -q\r\n\r\nN  Nothing\r\n/no/such/transfer/program 2>/dev/null\r\n\r\n");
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

  // A program that is not there: the line comes back all the same.
  Choose("2", "N");
  ASSERT_TRUE(modem.WaitFor(kCatalogPrompt, 10));
  modem.Type("Q\r");
  ASSERT_TRUE(modem.WaitFor("Command? "));
  modem.Type("Q\r");
  ASSERT_TRUE(modem.WaitFor("Returning you to Test Board...."));
  EXPECT_EQ(door->WaitExit(5), 0);
  std::string log = board.Read("VINTA.LOG");
  EXPECT_NE(log.find(" Downloaded USBBS.LST    ("), std::string::npos) << log;
  EXPECT_NE(log.find(" Downloaded NOWHERE.LST  ("), std::string::npos) << log;
}

}  // namespace
}  // namespace vinta
