#include "platform/tcp_probe.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <system_error>

#include "platform/connect_attempt.h"
#include "platform/connect_rule.h"
#include "platform/signals.h"

namespace vinta::platform {
namespace {

// Descriptors kept free of connects: the list, the lookups' own sockets, the
// standard streams.
constexpr rlim_t kReservedDescriptors = 128;
constexpr int kFewestConnects = 16;

// How many connects may be in flight, at most wanted: the soft limit of
// descriptors is raised toward the hard one so that a long list is probed in
// one round of time-outs rather than many.
int ConnectRoom(int wanted) {
  rlimit limit = {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) throw std::system_error(errno, std::generic_category(), "getrlimit");
  const rlim_t needed = static_cast<rlim_t>(wanted) + kReservedDescriptors;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
    // A limit that cannot be raised is one to live with: fewer connects at a time.
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return wanted;
  const rlim_t room =
      limit.rlim_cur > 2 * kReservedDescriptors ? limit.rlim_cur - kReservedDescriptors : kFewestConnects;
  return std::max(1, static_cast<int>(std::min<rlim_t>(room, static_cast<rlim_t>(wanted))));
}

// One board's connects.
struct BoardConnect {
  std::size_t board;
  ConnectAttempt attempt;
};

// The connects of every board that has addresses, as many in flight as there is
// room for, each board's time running from its first connect.
class ConnectRound {
 public:
  ConnectRound(const std::vector<ProbeTarget>& targets, const std::vector<HostAnswer>& answers, double timeout_seconds,
               std::vector<ProbeOutcome>& outcomes)
      : targets_(targets), answers_(answers), timeout_seconds_(timeout_seconds), outcomes_(outcomes) {}

  void Run(const std::deque<std::size_t>& boards, int room) {
    std::deque<std::size_t> waiting = boards;
    for (;;) {
      while (static_cast<int>(flying_.size()) < room && !waiting.empty()) {
        Start(waiting.front());
        waiting.pop_front();
      }
      if (flying_.empty()) return;
      AwaitEnds();
    }
  }

 private:
  void Start(std::size_t board) {
    BoardConnect connect{
        board, ConnectAttempt(answers_[board].addresses, targets_[board].port, DeadlineAfter(timeout_seconds_))};
    if (!Settled(connect)) flying_.push_back(std::move(connect));
  }

  bool Settled(const BoardConnect& connect) {
    if (connect.attempt.InFlight()) return false;
    outcomes_[connect.board] = connect.attempt.Connected() ? ProbeOutcome::kAnswered : ProbeOutcome::kSilent;
    return true;
  }

  // Waits for the first connect to end or run out of its time, or for a signal,
  // then settles every board whose connects have.
  void AwaitEnds() {
    std::vector<ConnectAttempt*> attempts;
    attempts.reserve(flying_.size());
    for (BoardConnect& connect : flying_) attempts.push_back(&connect.attempt);
    AwaitAttempts(attempts);
    StopOnEndingSignal();
    std::deque<BoardConnect> still_flying;
    for (BoardConnect& connect : flying_)
      if (!Settled(connect)) still_flying.push_back(std::move(connect));
    flying_.swap(still_flying);
  }

  const std::vector<ProbeTarget>& targets_;
  const std::vector<HostAnswer>& answers_;
  const double timeout_seconds_;
  std::vector<ProbeOutcome>& outcomes_;
  std::deque<BoardConnect> flying_;
};

// The boards whose addresses may all be connected to; the others are out of reach.
// As for a caller's connection, one refused address refuses the host.
std::deque<std::size_t> BoardsInReach(const std::vector<HostAnswer>& answers, ConnectReach reach,
                                      std::vector<ProbeOutcome>& outcomes) {
  const ConnectRule rule(reach);
  std::deque<std::size_t> boards;
  for (std::size_t board = 0; board < answers.size(); ++board) {
    if (answers[board].status != LookupStatus::kFound) continue;
    if (rule.AllowsAll(answers[board].addresses)) {
      boards.push_back(board);
    } else {
      outcomes[board] = ProbeOutcome::kOutOfReach;
    }
  }
  return boards;
}

}  // namespace

void StopOnEndingSignal() {
  if (const int signal_number = EndingSignal()) throw ProbeStopped{signal_number};
}

std::vector<ProbeOutcome> ProbeAll(const std::vector<ProbeTarget>& targets, const ProbeSettings& settings,
                                   const HostLookup& lookup) {
  std::vector<std::string> hosts;
  hosts.reserve(targets.size());
  for (const ProbeTarget& target : targets) hosts.push_back(target.host);
  const std::vector<HostAnswer> answers = LookUpAll(hosts, settings.timeout_seconds, settings.lookup_threads, lookup);
  StopOnEndingSignal();
  std::vector<ProbeOutcome> outcomes(targets.size(), ProbeOutcome::kUnresolved);
  const std::deque<std::size_t> resolved = BoardsInReach(answers, settings.reach, outcomes);
  const int room = ConnectRoom(std::min<int>(settings.most_connects, static_cast<int>(resolved.size())));
  ConnectRound(targets, answers, settings.timeout_seconds, outcomes).Run(resolved, room);
  return outcomes;
}

}  // namespace vinta::platform
