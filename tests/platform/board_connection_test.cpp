// (O)pen's lookup and connect on loopback boards, its names looked up by the
// test's resolver: what each way of failing tells the caller, and a name whose
// first address is silent still reaching the board behind its second.
#include "platform/board_connection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/silent_listener.h"
#include "support/socket_peer.h"
#include "support/stuck_resolver.h"

namespace vinta::platform {
namespace {

TEST(BoardConnection, TriesTheNamesAddressesInTurnAndTellsWhyNoneAnswered) {
  testing::TcpListener answering;
  const int port = answering.port();
  testing::SilentListener silent("127.0.0.2", port);
  testing::ClosedPort closed("127.0.0.3", port);
  testing::StuckResolver stuck(5);
  const std::map<std::string, HostAnswer> names = {
      {"silent-first.test", HostAnswer({"127.0.0.2", "127.0.0.1"})},
      {"silent.test", HostAnswer({"127.0.0.2"})},
      {"refused.test", HostAnswer({"127.0.0.3"})},
      {"nowhere.test", HostAnswer(std::vector<std::string>{})},
      {"broken.test", HostAnswer::Failed("Temporary failure in name resolution")},
  };
  const HostLookup lookup = [names, stuck_lookup = stuck.Lookup()](const std::string& host) {
    const auto found = names.find(host);
    return found == names.end() ? stuck_lookup(host) : found->second;
  };
  struct Case {
    const char* host;
    std::string problem;
  };
  const Case cases[] = {
      {"silent-first.test", ""},
      {"silent.test", "the board did not answer in time"},
      {"refused.test", "the board refused the connection"},
      {"nowhere.test", "no board is known by the name nowhere.test"},
      {"broken.test", "the name broken.test could not be looked up: Temporary failure in name resolution"},
      {"stuck.test", "the name stuck.test could not be looked up in time"},
  };
  const ConnectLimits limits{.resolve_seconds = 0.5, .connect_seconds = 1};
  for (const Case& c : cases) {
    const BoardConnectOutcome outcome = ConnectToBoard({c.host, port}, ConnectReach::kAny, limits, lookup);
    EXPECT_EQ(outcome.problem, c.problem) << c.host;
    EXPECT_EQ(outcome.socket.valid(), c.problem.empty()) << c.host;
  }
}

}  // namespace
}  // namespace vinta::platform
