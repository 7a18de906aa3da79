#include "platform/transfer_relay.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <limits>
#include <thread>
#include <string>

#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta::platform {
namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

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
  EXPECT_TRUE(RunRelayedCommand("head -c 5 > " + out + "; printf 'a\\377\\377b'", connection, kNoLimit, {}).succeeded());
  EXPECT_EQ(directory.Read("in"), "x\xffy\r\n") << "IAC IAC is 255; a program's CR LF stays";
  ASSERT_TRUE(client.WaitFor("a\xff\xff\xff\xff" "b"));
  EXPECT_NE(client.received().find("\xff\xfe\x18"), std::string::npos) << "negotiation is answered meanwhile";
}

TEST_F(RelayTest, ACallerWhoHangsUpEndsTheProgramsInput) {
  client.HangUp();
  EXPECT_EQ(RunRelayedCommand("cat > /dev/null", connection, kNoLimit, {}).problem, "");
  EXPECT_FALSE(connection.Connected());
}

TEST_F(RelayTest, ACallerWhoTakesNothingForTheStallLimitEndsTheRelay) {
  const int small = 4096;
  ASSERT_EQ(setsockopt(sockets.door, SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
  // Far more than the socket holds; the program learns of the stall as a hang-up,
  // and says so: by the signal, or by its next write, whichever reaches it first.
  const std::string told = directory.path() + "/told";
  CommandOutcome outcome = RunRelayedCommand("trap 'echo hung up >" + told + "; exit 1' HUP; head -c 10000000 " +
                                                 "/dev/zero 2>/dev/null || { echo stream closed >" + told + "; exit 1; }",
                                             connection, 1, {});
  EXPECT_TRUE(outcome.caller_stalled);
  EXPECT_FALSE(outcome.succeeded());
  const std::string learned = directory.Read("told");
  EXPECT_TRUE(learned == "hung up\n" || learned == "stream closed\n") << learned;
  EXPECT_TRUE(connection.Connected()) << "a stall is not a hang-up";
}

TEST_F(RelayTest, ASlowCallerIsNoStalledOne) {
  std::thread reader([this] { client.WaitFor("end", 20); });
  // Each pause is longer than the limit, but the caller takes what comes meanwhile.
  CommandOutcome outcome =
      RunRelayedCommand("for n in 1 2 3; do printf x; sleep 0.6; done; printf end", connection, 0.4, {});
  reader.join();
  EXPECT_TRUE(outcome.succeeded());
  EXPECT_NE(client.received().find("xxxend"), std::string::npos);
}

}  // namespace
}  // namespace vinta::platform
