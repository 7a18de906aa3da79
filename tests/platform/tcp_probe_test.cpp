#include "platform/tcp_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <string>
#include <thread>

#include "platform/signals.h"
#include "support/child_process.h"
#include "support/silent_listener.h"
#include "support/socket_peer.h"
#include "support/stuck_resolver.h"

namespace vinta::platform {
namespace {

using testing::MonotonicSeconds;

constexpr double kTimeout = 1;

// The loopback boards of these tests are in reach of a probe that may connect anywhere.
ProbeSettings Anywhere(double timeout_seconds = kTimeout) {
  ProbeSettings settings;
  settings.timeout_seconds = timeout_seconds;
  settings.reach = ConnectReach::kAny;
  return settings;
}

TEST(TcpProbeTest, EachBoardGetsTheVerdictOfItsPort) {
  testing::TcpListener answering;
  testing::ClosedPort closed;
  testing::SilentListener silent;
  const std::vector<ProbeTarget> targets = {
      {"127.0.0.1", answering.port()}, {"127.0.0.1", closed.port()}, {"127.0.0.1", silent.port()}};
  const double start = MonotonicSeconds();
  const std::vector<ProbeOutcome> outcomes = ProbeAll(targets, Anywhere());
  const double seconds = MonotonicSeconds() - start;
  EXPECT_EQ(outcomes,
            (std::vector<ProbeOutcome>{ProbeOutcome::kAnswered, ProbeOutcome::kSilent, ProbeOutcome::kSilent}));
  EXPECT_GE(seconds, kTimeout * 0.9) << "the silent board was given its whole time";
  EXPECT_LT(seconds, kTimeout * 3);
}

// Names are resolved by the test alone, so that nothing reaches a name server; the
// addresses of a name share the answering listener's port.
TEST(TcpProbeTest, ANameIsTriedAddressByAddressWithinItsTime) {
  testing::TcpListener answering;
  const int port = answering.port();
  testing::ClosedPort closed("127.0.0.3", port);
  testing::SilentListener silent("127.0.0.2", port);
  const std::map<std::string, std::vector<std::string>> names = {
      {"refused-first.test", {"127.0.0.3", "127.0.0.1"}},
      {"silent-first.test", {"127.0.0.2", "127.0.0.1"}},
      {"silent-only.test", {"127.0.0.2"}},
      {"nowhere.test", {}},
  };
  // Copied into the lookup: the one that hangs outlives the probe.
  HostLookup lookup = [names](const std::string& host) -> std::vector<std::string> {
    if (host == "hanging.test") std::this_thread::sleep_for(std::chrono::duration<double>(kTimeout * 4));
    auto found = names.find(host);
    return found == names.end() ? std::vector<std::string>{} : found->second;
  };
  const std::vector<ProbeTarget> targets = {{"refused-first.test", port}, {"silent-first.test", port},
                                            {"silent-only.test", port},   {"nowhere.test", port},
                                            {"hanging.test", port}};
  const double start = MonotonicSeconds();
  const std::vector<ProbeOutcome> outcomes = ProbeAll(targets, Anywhere(), lookup);
  const double seconds = MonotonicSeconds() - start;
  EXPECT_EQ(outcomes, (std::vector<ProbeOutcome>{ProbeOutcome::kAnswered, ProbeOutcome::kAnswered,
                                                 ProbeOutcome::kSilent, ProbeOutcome::kUnresolved,
                                                 ProbeOutcome::kUnresolved}));
  EXPECT_LT(seconds, kTimeout * 3) << "a lookup that hangs is given up after its time";
}

// The signal comes on a thread of its own, as a signal to the process may reach any
// of its threads: the stage's wait must see it all the same.
TEST(TcpProbeTest, ASignalThatEndsTheProgramStopsEitherStageAtOnce) {
  std::string reason;
  ASSERT_TRUE(InstallSignalHandlers(reason)) << reason;
  testing::SilentListener silent;
  testing::StuckResolver resolver(10);
  struct Case {
    const char* stage;
    ProbeTarget target;
  };
  for (const Case& c : {Case{"lookup", {"stuck.test", silent.port()}}, Case{"connect", {"127.0.0.1", silent.port()}}}) {
    ClearSignalFlags();
    EmptySignalPipe();
    std::thread terminate([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      kill(getpid(), SIGTERM);
    });
    const double start = MonotonicSeconds();
    int stopped_by = 0;
    try {
      ProbeAll({c.target}, Anywhere(30), resolver.Lookup());
    } catch (const ProbeStopped& stop) {
      stopped_by = stop.signal_number;
    }
    const double seconds = MonotonicSeconds() - start;
    terminate.join();
    EXPECT_EQ(stopped_by, SIGTERM) << c.stage;
    EXPECT_LT(seconds, 1.2) << c.stage << ": the probe went on waiting after the signal";
  }
  ClearSignalFlags();
}

}  // namespace
}  // namespace vinta::platform
