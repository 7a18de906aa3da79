// The door under a board that relays its caller itself and touches the stream on
// the way: it puts a CR before every LF the door sends, as a Node.js board's relay
// does. The demo's ZMODEM sender escapes every control character, so a download
// still arrives whole.
#include <gtest/gtest.h>

#include <memory>

#include "support/demo_board.h"
#include "support/door_process.h"
#include "support/numbered_drop_files.h"
#include "support/socket_peer.h"
#include "support/telnet_client.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

std::string CrBeforeLf(std::string_view bytes) {
  std::string out;
  for (char byte : bytes) {
    if (byte == '\n') out += '\r';
    out += byte;
  }
  return out;
}

TEST(BoardThatTouchesTheStream, TheDemosZmodemDownloadArrivesWhole) {
  testing::DemoBoard board(VINTA_SOURCE_DIR);
  testing::Door32Caller caller;
  caller.handle = "-1";
  board.dir().Write("drop/node3/door32.sys", testing::Door32SysFile(caller));
  testing::TcpListener board_port;
  testing::TempDir elsewhere;
  // As the board starts it: its own connection number as the node, its drop file,
  // its port on the command line.
  testing::DoorProcess door(VINTA_BINARY,
                            {"--board", board.path(), "--node", "3", "--drop-file", board.dir().Path("drop/node3/door32.sys"),
                             "--line", "tcp:" + std::to_string(board_port.port())},
                            elsewhere.path(), {"VINTA_DRIVE_C=" + board.path(), "VINTA_CHARSET=cp437"}, "");
  const int connection = board_port.Accept(10);
  ASSERT_GE(connection, 0);
  testing::SocketPeer relay(connection);
  ASSERT_TRUE(relay.WaitFor("Press [ENTER] to Continue", 10)) << relay.received();
  relay.Type("\r");
  ASSERT_TRUE(relay.WaitFor("Command? ")) << relay.received();
  relay.Type("D\r");
  ASSERT_TRUE(relay.WaitFor("Enter # of list to download, (L)ist, (Q)uit? ")) << relay.received();
  relay.Type("1\r");
  ASSERT_TRUE(relay.WaitFor("Select protocol or (A)bort download? ")) << relay.received();
  relay.Type("Z\r");
  ASSERT_TRUE(relay.WaitFor("Begin transfer now (CTRL X (Several times) to abort)\r\n"));
  testing::TempDir inbox;
  const testing::LineBetween touching{CrBeforeLf, [](std::string_view bytes) { return std::string(bytes); }};
  EXPECT_EQ(testing::ReceiveWithRzThrough(relay, inbox.path(), 60, touching), 0);
  EXPECT_TRUE(inbox.Read("USBBS.LST") == board.dir().Read("DOWNLIST/USBBS.LST")) << "the list arrives byte for byte";
  ASSERT_TRUE(relay.WaitFor("Enter # of list to download, (L)ist, (Q)uit? ", 10));
  relay.HangUp();
  EXPECT_EQ(door.WaitExit(10), 0);
  EXPECT_NE(board.dir().Read("VINTA.LOG").find("Downloaded"), std::string::npos) << board.dir().Read("VINTA.LOG");
}

}  // namespace
}  // namespace vinta
