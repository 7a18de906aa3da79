#include "platform/host_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/stuck_resolver.h"

namespace vinta::platform {
namespace {

using testing::MonotonicSeconds;

constexpr double kTimeout = 1;

// Lookups that the resolver never answers hold threads of the pool for longer
// than the time-out; the names behind them must still be settled within it.
TEST(HostLookupTest, TheLookupsTogetherTakeOneTimeoutWhateverTheResolverDoes) {
  testing::StuckResolver resolver(kTimeout * 3);
  std::vector<std::string> hosts = {"stuck-1.test", "stuck-2.test", "stuck-3.test"};
  for (int answer = 1; answer <= 8; ++answer) hosts.push_back("answer-" + std::to_string(answer) + ".test");
  hosts.insert(hosts.end(), {"stuck-4.test", "127.0.0.1", "stuck-5.test", "stuck-6.test"});
  const int threads = 4;

  const double start = MonotonicSeconds();
  const std::vector<HostAnswer> answers = LookUpAll(hosts, kTimeout, threads, resolver.Lookup());
  const double seconds = MonotonicSeconds() - start;

  for (std::size_t at = 0; at < hosts.size(); ++at) {
    std::vector<std::string> expected;
    if (hosts[at].starts_with("answer-")) expected = {testing::StuckResolver::kAnswer};
    if (hosts[at] == "127.0.0.1") expected = {"127.0.0.1"};
    EXPECT_EQ(answers[at].addresses, expected) << hosts[at];
  }
  EXPECT_LT(seconds, kTimeout * 1.5) << "names waited for threads that a stuck lookup held";
  EXPECT_LE(resolver.MostAtOnce(), threads) << "more lookups at once than the pool has threads";
}

}  // namespace
}  // namespace vinta::platform
