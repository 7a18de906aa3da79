/*
 * Connects to a board by name and moves bytes over the socket without waiting. ConnectToBoard
 * looks the name up, has the reach judge the addresses found, and only then hands those same
 * addresses to Connect. Each step reports trouble as a line of text, an empty one meaning that the
 * next step may go on. An ending signal is looked for after the lookup and during the connection
 * attempt.
 */
#include "platform/board_connection.h"

#include <sys/socket.h>

#include <cerrno>
#include <system_error>

#include "platform/connect_attempt.h"
#include "platform/connect_rule.h"
#include "platform/signals.h"

namespace vinta::platform {
namespace {

const char kStopped[] = "the connection was given up: the door is ending";

std::string LookupProblem(const std::string& host, const HostAnswer& answer) {
  switch (answer.status) {
    case LookupStatus::kFound: return "";
    case LookupStatus::kNoSuchName: return "no board is known by the name " + host;
    case LookupStatus::kFailed: return "the name " + host + " could not be looked up: " + answer.reason;
    case LookupStatus::kNotInTime: break;
  }
  return "the name " + host + " could not be looked up in time";
}

// The problem of a name that the reach refuses; empty when every address may be connected to.
std::string ReachProblem(const std::string& host, ConnectReach reach, const std::vector<std::string>& addresses) {
  try {
    // Every address has to pass, since Connect may end up on any of them.
    if (ConnectRule(reach).AllowsAll(addresses)) return "";
    return host + " is not an address of the public internet";
  } catch (const std::system_error& failure) {
    // When the rule cannot be judged the name is refused, not let through.
    return std::string("this host's own addresses cannot be read: ") + failure.code().message();
  }
}

std::string ConnectionProblem(const std::error_code& error) {
  if (error == std::errc::connection_refused) return "the board refused the connection";
  if (error == std::errc::timed_out) return "the board did not answer in time";
  return "the board cannot be reached: " + error.message();
}

// The connection to one of the addresses, or why there is none.
BoardConnectOutcome Connect(const std::vector<std::string>& addresses, int port, double seconds) {
  BoardConnectOutcome outcome;
  try {
    // One deadline covers the whole list: with 15 seconds and three addresses, all three share the
    // 15.
    ConnectAttempt attempt(addresses, port, DeadlineAfter(seconds));
    while (attempt.InFlight()) {
      if (EndingSignal() != 0) {
        outcome.problem = kStopped;
        return outcome;
      }
      AwaitAttempts({&attempt});
    }
    if (attempt.Connected()) {
      outcome.socket = attempt.TakeConnection();
    } else {
      outcome.problem = ConnectionProblem(attempt.error());
    }
  } catch (const std::system_error& failure) {
    outcome.problem = ConnectionProblem(failure.code());
  }
  return outcome;
}

}  // namespace

BoardConnectOutcome ConnectToBoard(const BoardAddress& address, ConnectReach reach, const ConnectLimits& limits,
                                   const HostLookup& lookup) {
  const HostAnswer answer = LookUpAll({address.host}, limits.resolve_seconds, 1, lookup).front();
  BoardConnectOutcome outcome;
  // Tested before the answer is read, so that an ending door reports that and not a failed lookup.
  if (EndingSignal() != 0) {
    outcome.problem = kStopped;
    return outcome;
  }
  outcome.problem = LookupProblem(address.host, answer);
  if (outcome.problem.empty()) outcome.problem = ReachProblem(address.host, reach, answer.addresses);
  if (!outcome.problem.empty()) return outcome;
  // Uses the addresses just judged; looking the name up again could give others that the reach
  // never saw.
  return Connect(answer.addresses, address.port, limits.connect_seconds);
}

int ReadFromBoard(int socket, std::uint8_t* buffer, std::size_t max) {
  const ssize_t got = recv(socket, buffer, max, MSG_DONTWAIT);
  if (got > 0) return static_cast<int>(got);
  // Nothing waiting and an interrupted call are not failures: the caller simply tries again later.
  // A recv of 0 is the board's close and falls through to -1, so max must be above 0, as a read of
  // no bytes also gives 0.
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  return -1;
}

long WriteToBoard(int socket, std::string_view bytes) {
  if (bytes.empty()) return 0;
  // MSG_NOSIGNAL makes a closed connection an error here instead of a SIGPIPE. The socket may take
  // only part: if 300 of 1000 bytes go, 300 is returned and the other 700 are still the caller's
  // to send.
  const ssize_t written = send(socket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (written >= 0) return written;
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

}  // namespace vinta::platform
