// Loopback ports that do not answer as a board would: one where nothing listens
// (a connect is refused at once), and one whose listener never accepts and whose
// backlog is full, so that a connect hangs as to a host that is down.
#pragma once

namespace vinta::testing {

// A port of address (127.0.0.x) held bound without a listener: refused, and no
// other program can take it meanwhile. Port 0: one the system picks.
class ClosedPort {
 public:
  explicit ClosedPort(const char* address = "127.0.0.1", int port = 0);
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A listener on address (127.0.0.x) with a backlog of none, filled by a connection
// of its own: the system drops every further handshake. Port 0: one the system picks.
class SilentListener {
 public:
  explicit SilentListener(const char* address = "127.0.0.1", int port = 0);
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  int filler_ = -1;
};

}  // namespace vinta::testing
