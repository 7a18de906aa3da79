// The connects to one host's addresses, never blocking: an address at a time, in
// the order given, all within one deadline. (O)pen waits on its one attempt,
// --probe on many at once, both through AwaitAttempts.
#pragma once

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

#include "platform/connect_time.h"
#include "platform/descriptor.h"

namespace vinta::platform {

// What an address answered is a value (error()); only a failure of the waiting
// itself, this host's and not the board's, is thrown, as std::system_error.
class ConnectAttempt {
 public:
  // Starts the connect to the first address that does not fail at once. Each
  // address is given an equal share of what is left of the deadline when its turn
  // comes, so that one silent address cannot use up the time of the next; one that
  // fails at once (refused, unreachable, no socket for its family) leaves the rest
  // to the next.
  ConnectAttempt(std::vector<std::string> addresses, int port, SteadyClock::time_point deadline);

  // A connect is under way: socket() is to be polled for POLLOUT until its address's deadline.
  bool InFlight() const { return socket_.valid(); }
  bool Connected() const { return connection_.valid(); }
  // Why no address was connected to: the last one's error, ETIMEDOUT when the
  // time ran out.
  std::error_code error() const { return error_; }
  Descriptor TakeConnection() { return std::move(connection_); }

  int socket() const { return socket_.get(); }
  SteadyClock::time_point address_deadline() const { return address_deadline_; }
  // After a wait: ended when the poll saw the connect in flight end (made or
  // failed); else it is given up once its address's time is over. Either way the
  // next address is tried, unless the connection was made.
  void Advance(bool ended, SteadyClock::time_point now);

 private:
  void StartNext();
  // False when the connect to the address failed at once.
  bool Start(const std::string& address);

  std::vector<std::string> addresses_;
  int port_;
  SteadyClock::time_point deadline_;
  std::size_t next_ = 0;
  Descriptor socket_;
  SteadyClock::time_point address_deadline_;
  Descriptor connection_;
  std::error_code error_ = std::make_error_code(std::errc::timed_out);
};

// Waits until a connect of the attempts in flight ends or runs out of its
// address's time, a signal wakes the process (the wake-up pipe is emptied), or
// kSignalLook passes; then moves each attempt in flight on. The attempts not in
// flight are passed by. Throws std::system_error when the wait fails.
void AwaitAttempts(const std::vector<ConnectAttempt*>& attempts);

}  // namespace vinta::platform
