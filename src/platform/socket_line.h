// A caller on a socket: a telnet connection (inherited from the board, or handed
// over on standard input/output by inetd or systemd) or a plain TCP stream to a
// port of the board, which does the telnet itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/telnet_backlog.h"
#include "machine/telnet_filter.h"
#include "platform/descriptor.h"
#include "platform/line.h"

namespace vinta::platform {

// The connection lasts the whole session; the lines made of it are released and
// made again around a transfer, and the telnet state carries over.
class SocketConnection {
 public:
  // input and output: the same socket, or 0 and 1 for standard input/output. telnet:
  // speak telnet on it. owned: a socket the door connected itself, closed at the end;
  // the board's and standard input/output are left open.
  SocketConnection(int input, int output, bool telnet, Descriptor owned = Descriptor());

  // Reads what has arrived, telnet commands taken out and answered: the count (0 when
  // nothing waits), -1 once the caller is gone (end of file, reset, an error). It
  // never waits: answers the socket has no room for wait for the next write.
  int ReadAvailable(std::uint8_t* buffer, int max);
  // Writes what the socket takes within wait_seconds, 255 doubled on telnet, after
  // the telnet commands still owed to the client: the count of the given bytes that
  // went out (0 when there was no room), -1 once the caller is gone.
  long WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds);
  // Looks for a hang-up on the socket.
  bool Connected();
  int input() const { return input_; }
  // How the client's line ends are read: Enter at prompts, a stream for a transfer.
  void SetNewlines(machine::TelnetFilter::Newlines newlines);

 private:
  // Sends what is owed ahead of the door's bytes, as far as the socket takes it
  // within wait_seconds: true when nothing is left owed.
  bool SendOwed(double wait_seconds);
  // What has arrived, read at once from a socket (standard input may be none);
  // -1, noted, once the caller is gone.
  int Arrived(std::uint8_t* buffer, int max);
  // Passes a write's result on, noting a caller who is gone.
  long Lost(long written);
  // Not known to be gone, and the opening offers on their way.
  bool Usable();
  // How many of the given bytes the first written bytes of their escaped form
  // carry; a 255 of which only the first half went is owed its second.
  std::size_t TakenBy(std::string_view given, std::size_t written);
  static constexpr std::uint8_t kIacByte = 255;

  Descriptor owned_;
  int input_;
  int output_;
  bool input_is_socket_;
  std::optional<machine::TelnetFilter> telnet_;
  bool opened_ = false;
  bool lost_ = false;
  bool owed_iac_ = false;           // the second 255 of a doubled one has not gone out yet
  machine::TelnetBacklog backlog_;  // commands for the client, after any owed 255
  std::string escaped_;             // the bytes of the last write, 255 doubled
};

// A line on the connection. Releasing it closes nothing: the socket is the call.
std::unique_ptr<Line> OpenSocketLine(std::shared_ptr<SocketConnection> connection);

// Connects to host:port over TCP; an invalid descriptor with a reason when it cannot.
Descriptor ConnectTcp(const std::string& host, const std::string& port, std::string& reason);

}  // namespace vinta::platform
