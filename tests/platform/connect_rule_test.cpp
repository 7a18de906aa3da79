// The rule of every outbound connection under VINTA_CONNECT=public and --probe's
// default reach: no address of this host, even a public one where a service bound
// to every address answers. The host's addresses are those of a network namespace
// the test makes, so nothing depends on the machine's own and no packet leaves.
#include "platform/connect_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/board_connection.h"
#include "platform/tcp_probe.h"
#include "support/network_namespace.h"

namespace vinta::platform {
namespace {

// Public by the reserved ranges, and this host's own in the namespace.
const std::vector<std::string> kOwnAddresses = {"1.2.3.4", "2600::7"};
// Public and not this host's: no route leads there from the namespace.
constexpr const char* kElsewhere = "1.2.3.5";

TEST(ConnectRule, TheProbeKeepsOffThisHostsOwnPublicAddressesUnlessTheReachIsAny) {
  const std::string why = testing::InNetworkNamespace(kOwnAddresses, [] {
    testing::EveryAddressListener service;
    const int port = service.port();
    // A name of two addresses, the second this host's: one refused address refuses the host.
    const HostLookup lookup = [](const std::string& host) {
      return host == "own.test" ? std::vector<std::string>{kElsewhere, "1.2.3.4"} : std::vector<std::string>{};
    };
    const std::vector<ProbeTarget> targets = {
        {"1.2.3.4", port}, {"2600::7", port}, {"::ffff:1.2.3.4", port}, {"own.test", port}, {kElsewhere, port}};
    ProbeSettings settings;
    settings.timeout_seconds = 1;
    EXPECT_EQ(ProbeAll(targets, settings, lookup),
              (std::vector<ProbeOutcome>{ProbeOutcome::kOutOfReach, ProbeOutcome::kOutOfReach,
                                         ProbeOutcome::kOutOfReach, ProbeOutcome::kOutOfReach, ProbeOutcome::kSilent}))
        << "the default reach is public";
    EXPECT_EQ(service.TakeConnections(), 0);

    settings.reach = ConnectReach::kAny;
    EXPECT_EQ(ProbeAll(targets, settings, lookup),
              (std::vector<ProbeOutcome>{ProbeOutcome::kAnswered, ProbeOutcome::kAnswered, ProbeOutcome::kAnswered,
                                         ProbeOutcome::kAnswered, ProbeOutcome::kSilent}));
    EXPECT_EQ(service.TakeConnections(), 4);
  });
  if (!why.empty()) GTEST_SKIP() << why;
}

TEST(ConnectRule, APublicConnectionToThisHostsOwnAddressIsRefused) {
  const std::string why = testing::InNetworkNamespace(kOwnAddresses, [] {
    testing::EveryAddressListener service;
    for (const std::string& host : kOwnAddresses) {
      SCOPED_TRACE(host);
      const BoardAddress address{host, service.port()};
      const BoardConnectOutcome refused = ConnectToBoard(address, ConnectReach::kPublic, {});
      EXPECT_EQ(refused.problem, host + " is not an address of the public internet");
      EXPECT_FALSE(refused.socket.valid());
      EXPECT_EQ(service.TakeConnections(), 0);

      const BoardConnectOutcome connected = ConnectToBoard(address, ConnectReach::kAny, {});
      EXPECT_EQ(connected.problem, "");
      EXPECT_TRUE(connected.socket.valid());
      EXPECT_EQ(service.TakeConnections(), 1);
    }
  });
  if (!why.empty()) GTEST_SKIP() << why;
}

}  // namespace
}  // namespace vinta::platform
