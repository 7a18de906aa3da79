// The far end of a door's socket line: the test is the caller's telnet client, or
// the board that the door connects to.
#pragma once

#include <string>
#include <string_view>

#include "support/received_text.h"

namespace vinta::testing {

class SocketPeer {
 public:
  // Takes over a connected stream socket.
  explicit SocketPeer(int fd) : fd_(fd) {}
  ~SocketPeer();
  SocketPeer(const SocketPeer&) = delete;
  SocketPeer& operator=(const SocketPeer&) = delete;

  int fd() const { return fd_; }
  void Type(std::string_view bytes);
  // Reads until marker has arrived (after what earlier waits consumed), or the time
  // runs out. True when found.
  bool WaitFor(std::string_view marker, double timeout_seconds = 5);
  // Everything received so far, and what came after the last marker found.
  const std::string& received() const { return received_.all(); }
  std::string Unconsumed() const { return received_.Unconsumed(); }
  // Closes the socket: the caller is gone.
  void HangUp();

 private:
  int fd_;
  ReceivedText received_;
};

// A connected pair of Unix stream sockets (not inherited by programs): the door's end
// and the test's end.
struct SocketPair {
  SocketPair();
  int door = -1;
  int peer = -1;
};

// A stream socket connected to the Unix-domain socket at path (a node's published
// socket); -1 when it cannot connect.
int ConnectUnixSocket(const std::string& path);

// A TCP listener on 127.0.0.1, on a port the system picks. receive_buffer_bytes:
// the SO_RCVBUF of the connections it accepts (0: the system's), small for a board
// that fills up soon when it stops reading.
class TcpListener {
 public:
  explicit TcpListener(int receive_buffer_bytes = 0);
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;
  int port() const { return port_; }
  // The next connection, -1 when none comes in time.
  int Accept(double timeout_seconds);

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace vinta::testing
