#include "platform/tcp_probe.h"

#include <netdb.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <deque>
#include <optional>
#include <system_error>

#include "platform/connect_rule.h"
#include "platform/descriptor.h"
#include "platform/signals.h"

namespace vinta::platform {
namespace {

// Descriptors kept free of connects: the list, the lookups' own sockets, the
// standard streams.
constexpr rlim_t kReservedDescriptors = 128;
constexpr int kFewestConnects = 16;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

[[noreturn]] void ThrowSystemError(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// How many connects may be in flight, at most wanted: the soft limit of
// descriptors is raised toward the hard one so that a long list is probed in
// one round of time-outs rather than many.
int ConnectRoom(int wanted) {
  rlimit limit = {};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) ThrowSystemError("getrlimit");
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

// The socket address of a numeric address and a port; false when it is none.
bool SocketAddress(const std::string& address, int port, sockaddr_storage& socket_address, socklen_t& length) {
  addrinfo hints = {};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  std::copy_n(reinterpret_cast<const unsigned char*>(found->ai_addr), found->ai_addrlen,
              reinterpret_cast<unsigned char*>(&socket_address));
  length = found->ai_addrlen;
  freeaddrinfo(found);
  return true;
}

// One board's connects, an address at a time.
struct BoardConnect {
  std::size_t board = 0;
  double board_deadline = 0;
  std::size_t next_address = 0;
  Descriptor socket;
  double address_deadline = 0;
};

// Starts the connect to the board's next address that does not fail at once;
// nothing while one is in flight, else the board's outcome.
std::optional<ProbeOutcome> ConnectNext(BoardConnect& connect, const std::vector<std::string>& addresses, int port) {
  while (connect.next_address < addresses.size()) {
    const double now = Now();
    const double left = connect.board_deadline - now;
    if (left <= 0) break;
    const double share = left / static_cast<double>(addresses.size() - connect.next_address);
    sockaddr_storage address = {};
    socklen_t length = 0;
    if (!SocketAddress(addresses[connect.next_address++], port, address, length)) continue;
    Descriptor socket(::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) ThrowSystemError("socket");
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), length) == 0)
      return ProbeOutcome::kAnswered;
    if (errno == EINPROGRESS || errno == EINTR) {
      connect.socket = std::move(socket);
      connect.address_deadline = now + share;
      return std::nullopt;
    }
    // Refused or unreachable at once: the next address has the rest of the time.
  }
  return ProbeOutcome::kSilent;
}

// The connect in flight has come to an end: answered, or on to the next address.
std::optional<ProbeOutcome> ConnectEnded(BoardConnect& connect, const std::vector<std::string>& addresses, int port) {
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(connect.socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) ThrowSystemError("getsockopt");
  connect.socket.Close();
  if (error == 0) return ProbeOutcome::kAnswered;
  return ConnectNext(connect, addresses, port);
}

// The connects of every board that has addresses, as many in flight as there is
// room for, each board's time running from its first connect.
class ConnectRound {
 public:
  ConnectRound(const std::vector<ProbeTarget>& targets, const std::vector<std::vector<std::string>>& addresses,
               double timeout_seconds, std::vector<ProbeOutcome>& outcomes)
      : targets_(targets), addresses_(addresses), timeout_seconds_(timeout_seconds), outcomes_(outcomes) {}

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
    BoardConnect connect;
    connect.board = board;
    connect.board_deadline = Now() + timeout_seconds_;
    if (!Settled(connect, ConnectNext(connect, addresses_[board], targets_[board].port)))
      flying_.push_back(std::move(connect));
  }

  bool Settled(const BoardConnect& connect, std::optional<ProbeOutcome> outcome) {
    if (!outcome) return false;
    outcomes_[connect.board] = *outcome;
    return true;
  }

  // Waits for the first connect to end or run out of its time, or for a signal,
  // then settles or moves on every connect that has.
  void AwaitEnds() {
    std::vector<pollfd> polled;
    double nearest = flying_.front().address_deadline;
    for (const BoardConnect& connect : flying_) {
      polled.push_back({connect.socket.get(), POLLOUT, 0});
      nearest = std::min(nearest, connect.address_deadline);
    }
    // Last, so that the connects' places match the flying boards'; poll passes by -1.
    polled.push_back({SignalDescriptor(), POLLIN, 0});
    const int milliseconds = static_cast<int>(std::ceil(std::max(0.0, nearest - Now()) * 1000));
    if (poll(polled.data(), polled.size(), milliseconds) < 0 && errno != EINTR) ThrowSystemError("poll");
    StopOnEndingSignal();
    if (polled.back().revents != 0) EmptySignalPipe();
    const double now = Now();
    std::deque<BoardConnect> still_flying;
    for (std::size_t at = 0; at < flying_.size(); ++at) {
      BoardConnect& connect = flying_[at];
      const std::vector<std::string>& addresses = addresses_[connect.board];
      std::optional<ProbeOutcome> outcome;
      if (polled[at].revents != 0) {
        outcome = ConnectEnded(connect, addresses, targets_[connect.board].port);
      } else if (now >= connect.address_deadline) {
        connect.socket.Close();
        outcome = ConnectNext(connect, addresses, targets_[connect.board].port);
      }
      if (!Settled(connect, outcome)) still_flying.push_back(std::move(connect));
    }
    flying_.swap(still_flying);
  }

  const std::vector<ProbeTarget>& targets_;
  const std::vector<std::vector<std::string>>& addresses_;
  const double timeout_seconds_;
  std::vector<ProbeOutcome>& outcomes_;
  std::deque<BoardConnect> flying_;
};

// The boards whose addresses may all be connected to; the others are out of reach.
// As for a caller's connection, one refused address refuses the host.
std::deque<std::size_t> BoardsInReach(const std::vector<std::vector<std::string>>& addresses, ConnectReach reach,
                                      std::vector<ProbeOutcome>& outcomes) {
  const ConnectRule rule(reach);
  const auto allowed = [&rule](const std::string& address) { return rule.AllowsLiteral(address); };
  std::deque<std::size_t> boards;
  for (std::size_t board = 0; board < addresses.size(); ++board) {
    if (addresses[board].empty()) continue;
    if (std::all_of(addresses[board].begin(), addresses[board].end(), allowed)) {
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
  const std::vector<std::vector<std::string>> addresses =
      LookUpAll(hosts, settings.timeout_seconds, settings.lookup_threads, lookup);
  StopOnEndingSignal();
  std::vector<ProbeOutcome> outcomes(targets.size(), ProbeOutcome::kUnresolved);
  const std::deque<std::size_t> resolved = BoardsInReach(addresses, settings.reach, outcomes);
  const int room = ConnectRoom(std::min<int>(settings.most_connects, static_cast<int>(resolved.size())));
  ConnectRound(targets, addresses, settings.timeout_seconds, outcomes).Run(resolved, room);
  return outcomes;
}

}  // namespace vinta::platform
