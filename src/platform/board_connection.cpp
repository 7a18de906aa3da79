#include "platform/board_connection.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/connect_rule.h"
#include "platform/signals.h"

namespace vinta::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the hang-up flags.
constexpr auto kLook = std::chrono::milliseconds(100);

bool SignalArrived() { return HangupReceived() || TerminateRequested(); }

const char kStopped[] = "the connection was given up: the door is ending";

// getaddrinfo cannot be given a time limit: it runs in a thread of its own, which
// the door stops waiting for at the limit and which then frees what it found alone.
struct Resolution {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  int code = 0;
  addrinfo* found = nullptr;
  ~Resolution() {
    if (found != nullptr) freeaddrinfo(found);
  }
};

std::shared_ptr<Resolution> StartResolving(const BoardAddress& address) {
  auto resolution = std::make_shared<Resolution>();
  std::thread([resolution, host = address.host, port = address.port] {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int code = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    std::lock_guard<std::mutex> lock(resolution->mutex);
    resolution->code = code;
    resolution->found = code == 0 ? found : nullptr;
    resolution->done = true;
    resolution->finished.notify_all();
  }).detach();
  return resolution;
}

// The addresses of the name, or why there are none.
std::string Resolve(const BoardAddress& address, double seconds, std::shared_ptr<Resolution>& resolution) {
  resolution = StartResolving(address);
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  std::unique_lock<std::mutex> lock(resolution->mutex);
  while (!resolution->done) {
    if (SignalArrived()) return kStopped;
    if (Clock::now() >= deadline) return "the name " + address.host + " could not be looked up in time";
    resolution->finished.wait_for(lock, kLook);
  }
  if (resolution->code == 0) return "";
  if (resolution->code == EAI_NONAME || resolution->code == EAI_FAIL || resolution->code == EAI_NODATA)
    return "no board is known by the name " + address.host;
  return "the name " + address.host + " could not be looked up: " + gai_strerror(resolution->code);
}

// Every address counts: a name with one public address and one on the sysop's
// network could otherwise lead there.
bool AllAllowed(const ConnectRule& rule, const addrinfo* found) {
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next)
    if (!rule.Allows(*entry->ai_addr)) return false;
  return true;
}

// The problem of a name that the reach refuses; empty when every address may be connected to.
std::string ReachProblem(const BoardAddress& address, ConnectReach reach, const addrinfo* found) {
  try {
    if (AllAllowed(ConnectRule(reach), found)) return "";
    return address.host + " is not an address of the public internet";
  } catch (const std::system_error& failure) {
    return std::string("this host's own addresses cannot be read: ") + failure.code().message();
  }
}

// Waits for a connection under way; 0 when made, else its errno (ETIMEDOUT at the
// deadline, EINTR for a signal that ends the door).
int AwaitConnection(int socket, Clock::time_point deadline) {
  for (;;) {
    if (SignalArrived()) return EINTR;
    const auto now = Clock::now();
    if (now >= deadline) return ETIMEDOUT;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    pollfd watched{socket, POLLOUT, 0};
    const int ready = poll(&watched, 1, static_cast<int>(std::min(left, kLook).count()) + 1);
    if (ready < 0 && errno != EINTR) return errno;
    if (ready <= 0) continue;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
    return error;
  }
}

int ConnectOne(const addrinfo* entry, Clock::time_point deadline, Descriptor& made) {
  Descriptor socket(::socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, entry->ai_protocol));
  if (!socket.valid()) return errno;
  int error = 0;
  if (connect(socket.get(), entry->ai_addr, entry->ai_addrlen) != 0)
    error = errno == EINPROGRESS ? AwaitConnection(socket.get(), deadline) : errno;
  if (error == 0) made = std::move(socket);
  return error;
}

std::string ConnectionProblem(int error) {
  if (error == ECONNREFUSED) return "the board refused the connection";
  if (error == ETIMEDOUT) return "the board did not answer in time";
  if (error == EINTR) return kStopped;
  return std::string("the board cannot be reached: ") + std::strerror(error);
}

}  // namespace

BoardConnectOutcome ConnectToBoard(const BoardAddress& address, ConnectReach reach, const ConnectLimits& limits) {
  BoardConnectOutcome outcome;
  std::shared_ptr<Resolution> resolution;
  outcome.problem = Resolve(address, limits.resolve_seconds, resolution);
  if (!outcome.problem.empty()) return outcome;
  outcome.problem = ReachProblem(address, reach, resolution->found);
  if (!outcome.problem.empty()) return outcome;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.connect_seconds));
  int error = ETIMEDOUT;
  for (const addrinfo* entry = resolution->found; entry != nullptr && error != EINTR; entry = entry->ai_next) {
    error = ConnectOne(entry, deadline, outcome.socket);
    if (error == 0) return outcome;
  }
  outcome.problem = ConnectionProblem(error);
  return outcome;
}

int ReadFromBoard(int socket, std::uint8_t* buffer, std::size_t max) {
  const ssize_t got = recv(socket, buffer, max, MSG_DONTWAIT);
  if (got > 0) return static_cast<int>(got);
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  return -1;
}

long WriteToBoard(int socket, std::string_view bytes) {
  if (bytes.empty()) return 0;
  const ssize_t written = send(socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (written >= 0) return written;
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

}  // namespace vinta::platform
