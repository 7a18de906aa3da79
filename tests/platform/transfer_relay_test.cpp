#include "platform/transfer_relay.h"

#include <gtest/gtest.h>

#include <string>

#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta::platform {
namespace {

// A program on a telnet line, the test its client (the door's offers are not answered).
class RelayTest : public ::testing::Test {
 protected:
  RelayTest() { connection.Connected(); }
  testing::SocketPair sockets;
  testing::SocketPeer client{sockets.peer};
  SocketConnection connection{sockets.door, sockets.door, true};
  testing::TempDir directory;
};

TEST_F(RelayTest, TheProgramsStreamIsEscapedBothWays) {
  // What the caller sent before the program started waits for it.
  client.Type("x\xff\xffy\r\n" "\xff\xfb\x18");
  std::string out = directory.path() + "/in";
  EXPECT_TRUE(RunRelayedCommand("head -c 5 > " + out + "; printf 'a\\377\\377b'", connection).succeeded());
  EXPECT_EQ(directory.Read("in"), "x\xffy\r\n") << "IAC IAC is 255; a program's CR LF stays";
  ASSERT_TRUE(client.WaitFor("a\xff\xff\xff\xff" "b"));
  EXPECT_NE(client.received().find("\xff\xfe\x18"), std::string::npos) << "negotiation is answered meanwhile";
}

TEST_F(RelayTest, ACallerWhoHangsUpEndsTheProgramsInput) {
  client.HangUp();
  EXPECT_EQ(RunRelayedCommand("cat > /dev/null", connection).problem, "");
  EXPECT_FALSE(connection.Connected());
}

}  // namespace
}  // namespace vinta::platform
