// bbsvinta --probe of a list of 1,000 boards of which 990 never answer, its wall
// time against the time-out of one board: with the connects made all at once the
// whole list takes hardly longer than one silent board, at most 1.1 times the
// time-out. Beyond the time-out go the start and the reading of the list (about
// 2 ms), the making of the thousand connects (about 10 ms: each board has its
// whole time-out from its own connect), the writing of the marks (about 2 ms),
// and the shell that starts the probe here. The boards are loopback listeners:
// ten that answer, and 990 whose backlog is full, so that a connect hangs as to a
// host that is down.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "paired_runs.h"
#include "support/program_run.h"
#include "support/silent_listener.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace {

constexpr int kAnswering = 10;
constexpr int kSilent = 990;
constexpr int kTimeoutSeconds = 1;

std::string Record(int number, int port) {
  std::string record(79, ' ');
  const std::string name = "Board " + std::to_string(number);
  const std::string address = "127.0.0.1:" + std::to_string(port);
  record.replace(0, name.size(), name);
  record.replace(20, address.size(), address);
  return record;
}

// Room for the listeners and their backlogs' connections, two descriptors each.
void RaiseDescriptorLimit() {
  rlimit limit = {};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::fprintf(stderr, "probe_bench: cannot raise the descriptor limit\n");
}

double ProbeSeconds(const std::string& dir) {
  const auto start = std::chrono::steady_clock::now();
  const vinta::testing::ProgramRun run = vinta::testing::FinishProgram(
      vinta::testing::StartProgram(VINTA_BINARY, dir,
                                   "--probe NET.LST --reach any --timeout " + std::to_string(kTimeoutSeconds)),
      dir);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (run.code != 0) {
    std::fprintf(stderr, "probe_bench: the probe failed: %s", run.err.c_str());
    std::exit(1);
  }
  std::fprintf(stderr, "  %s", run.out.c_str());
  return seconds;
}

}  // namespace

int main() {
  RaiseDescriptorLimit();
  std::vector<std::unique_ptr<vinta::testing::TcpListener>> answering;
  std::vector<std::unique_ptr<vinta::testing::SilentListener>> silent;
  std::string list;
  for (int number = 0; number < kAnswering + kSilent; ++number) {
    // The answering boards stand among the silent ones, every hundredth.
    if (number % 100 == 50) {
      answering.push_back(std::make_unique<vinta::testing::TcpListener>());
      list += Record(number, answering.back()->port());
    } else {
      silent.push_back(std::make_unique<vinta::testing::SilentListener>());
      list += Record(number, silent.back()->port());
    }
  }
  vinta::testing::TempDir dir;
  dir.Write("NET.LST", list);

  // The answering boards take their connections, so that their backlogs never fill.
  auto probe = [&dir, &answering] {
    const double seconds = ProbeSeconds(dir.path());
    for (const auto& board : answering)
      for (int connection; (connection = board->Accept(0)) >= 0;) close(connection);
    return seconds;
  };
  auto timeout = [] { return static_cast<double>(kTimeoutSeconds); };
  const vinta::bench::Ratios over_timeout = vinta::bench::AlternatePairs(probe, timeout);

  const std::string marked = dir.Read("NET.LST");
  long answered = 0;
  long silent_marks = 0;
  for (std::size_t end = 79; end <= marked.size(); end += 79) {
    answered += marked[end - 1] == '+';
    silent_marks += marked[end - 1] == '-';
  }
  if (answered != kAnswering || silent_marks != kSilent) {
    std::fprintf(stderr, "probe_bench: %ld answered and %ld silent, not %d and %d\n", answered, silent_marks,
                 kAnswering, kSilent);
    return 1;
  }
  vinta::bench::PrintRatioRow("probe of 1,000 boards, 990 silent / the time-out of one board", over_timeout, 1.1);
  return 0;
}
