#include "platform/socket_line.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "machine/telnet_filter.h"

namespace vinta::platform {
namespace {

// Takes what the socket holds.
std::string Drain(int fd) {
  std::string received;
  char bytes[65536];
  for (ssize_t got; (got = recv(fd, bytes, sizeof bytes, MSG_DONTWAIT)) > 0;)
    received.append(bytes, static_cast<std::size_t>(got));
  return received;
}

// A socket that fills after a few kilobytes cuts writes short at places that fall
// anywhere in the escaped bytes, on a 255's first half too: each is told how many of
// the door's bytes went, and the client gets every one, doubled, once.
TEST(SocketConnection, WritesCutShortAnywhereCarryEvery255Whole) {
  int sockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  const int small = 4096;
  setsockopt(sockets[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  std::string bytes;
  unsigned seed = 7;
  for (int index = 0; index < 300000; ++index) {
    seed = seed * 1103515245U + 12345U;
    bytes += (seed >> 16) % 3 == 0 ? '\xff' : static_cast<char>('a' + (seed >> 20) % 26);
  }
  {
    SocketConnection connection(sockets[0], sockets[0], true);
    std::string received = Drain(sockets[1]);
    const std::string opening = machine::TelnetFilter().Opening();
    std::size_t sent = 0;
    int cut_short = 0;
    while (sent < bytes.size()) {
      const long written =
          connection.WriteSome(reinterpret_cast<const std::uint8_t*>(bytes.data() + sent), bytes.size() - sent, 0);
      ASSERT_GE(written, 0);
      cut_short += static_cast<std::size_t>(written) < bytes.size() - sent;
      sent += static_cast<std::size_t>(written);
      received += Drain(sockets[1]);
    }
    // What a cut left owed goes ahead of the next write.
    ASSERT_EQ(connection.WriteSome(reinterpret_cast<const std::uint8_t*>("."), 1, 1), 1);
    received += Drain(sockets[1]);
    std::string escaped = opening;
    machine::AppendTelnetEscaped(escaped, bytes + ".");
    EXPECT_GT(cut_short, 10);
    EXPECT_EQ(received.size(), escaped.size());
    EXPECT_TRUE(received == escaped);
  }
  close(sockets[0]);
  close(sockets[1]);
}

}  // namespace
}  // namespace vinta::platform
