#include "platform/socket_line.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "machine/telnet_parser.h"
#include "platform/descriptor_io.h"
#include "platform/signals.h"

namespace vinta::platform {

SocketConnection::SocketConnection(int input, int output, bool telnet, Descriptor owned)
    : owned_(std::move(owned)), input_(input), output_(output), input_is_socket_(IsSocket(input)) {
  if (telnet) telnet_.emplace();
}

// The look for a hang-up is the carrier's (Connected), which a wait that has just
// watched the line spares: a read or a write finds one by its own result.
int SocketConnection::ReadAvailable(std::uint8_t* buffer, int max) {
  if (!Usable()) return -1;
  if (!telnet_) return Arrived(buffer, max);
  std::uint8_t raw[1024];
  int got = Arrived(raw, std::min<int>(max, sizeof raw));
  if (got < 0) return -1;
  std::string data;
  std::string replies;
  telnet_->Feed(raw, static_cast<std::size_t>(got), data, replies);
  backlog_.Add(replies);
  SendOwed(0);
  if (lost_) return -1;
  // The filter never gives more bytes than it took.
  std::copy(data.begin(), data.end(), buffer);
  return static_cast<int>(data.size());
}

// Bytes without a 255 go out as they are; the others through escaped_, doubled.
long SocketConnection::WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds) {
  if (!Usable()) return -1;
  if (!SendOwed(wait_seconds)) return lost_ ? -1 : 0;
  const std::string_view given(reinterpret_cast<const char*>(data), count);
  if (!telnet_ || given.find(static_cast<char>(kIacByte)) == std::string_view::npos)
    return Lost(SendWhenRoom(output_, data, count, wait_seconds));
  escaped_.clear();
  machine::AppendTelnetEscaped(escaped_, given);
  const long written =
      SendWhenRoom(output_, reinterpret_cast<const std::uint8_t*>(escaped_.data()), escaped_.size(), wait_seconds);
  if (written <= 0) return Lost(written);
  return static_cast<long>(TakenBy(given, static_cast<std::size_t>(written)));
}

// Walks the 255s of given up to the written bytes of its escaped form.
std::size_t SocketConnection::TakenBy(std::string_view given, std::size_t written) {
  std::size_t taken = 0;
  for (std::size_t sent = 0;;) {
    const std::size_t plain = std::min(given.find(static_cast<char>(kIacByte), taken), given.size()) - taken;
    if (sent + plain >= written) return taken + (written - sent);
    taken += plain + 1;
    sent += plain + 2;
    if (sent >= written) {
      owed_iac_ = sent > written;
      return taken;
    }
  }
}

bool SocketConnection::SendOwed(double wait_seconds) {
  // Nothing may come between the two halves of a doubled 255, not even an answer.
  if (owed_iac_) {
    if (Lost(SendWhenRoom(output_, &kIacByte, 1, wait_seconds)) <= 0) return false;
    owed_iac_ = false;
  }
  while (!backlog_.empty()) {
    const std::string_view unsent = backlog_.Unsent();
    const long written =
        Lost(SendWhenRoom(output_, reinterpret_cast<const std::uint8_t*>(unsent.data()), unsent.size(), wait_seconds));
    if (written <= 0) return false;
    backlog_.Sent(static_cast<std::size_t>(written));
  }
  return true;
}

int SocketConnection::Arrived(std::uint8_t* buffer, int max) {
  const int got = input_is_socket_ ? ReceiveNow(input_, buffer, max) : ReadArrived(input_, buffer, max);
  if (got < 0) lost_ = true;
  return got;
}

long SocketConnection::Lost(long written) {
  if (written < 0) lost_ = true;
  return written;
}

bool SocketConnection::Connected() {
  if (!lost_ && HasHungUp(input_, output_ != input_ ? output_ : -1)) lost_ = true;
  return Usable();
}

bool SocketConnection::Usable() {
  // The offers go out with the first look at the line, before any of the door's bytes.
  if (!lost_ && telnet_ && !opened_) {
    opened_ = true;
    backlog_.Add(telnet_->Opening());
    SendOwed(0);
  }
  return !lost_;
}

void SocketConnection::SetNewlines(machine::TelnetFilter::Newlines newlines) {
  if (telnet_) telnet_->SetNewlines(newlines);
}

namespace {

class SocketLine final : public Line {
 public:
  explicit SocketLine(std::shared_ptr<SocketConnection> connection) : connection_(std::move(connection)) {}

  int ReadAvailable(std::uint8_t* buffer, int max) override {
    return released_ ? -1 : connection_->ReadAvailable(buffer, max);
  }
  long WriteSome(const std::uint8_t* data, std::size_t count, double wait_seconds) override {
    return released_ ? -1 : connection_->WriteSome(data, count, wait_seconds);
  }
  bool CarrierPresent() override { return !released_ && connection_->Connected(); }
  bool ClearToSend() override { return true; }
  int InputDescriptor() const override { return released_ ? -1 : connection_->input(); }
  // Ends only this line's use of the connection, which stays open for its other holders.
  void Release() override { released_ = true; }
  // A program never gets the socket itself: it is relayed (see RunRelayedCommand).
  int ChildInput() const override { return -1; }
  int ChildOutput() const override { return -1; }
  std::string DevicePath() const override { return ""; }

 private:
  std::shared_ptr<SocketConnection> connection_;
  bool released_ = false;
};

}  // namespace

std::unique_ptr<Line> OpenSocketLine(std::shared_ptr<SocketConnection> connection) {
  IgnoreBrokenPipe();
  return std::make_unique<SocketLine>(std::move(connection));
}

Descriptor ConnectTcp(const std::string& host, const std::string& port, std::string& reason) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int lookup = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
  if (lookup != 0) {
    reason = "cannot find " + host + ":" + port + ": " + gai_strerror(lookup);
    return Descriptor();
  }
  // Stands only if the list is empty; otherwise each failed address replaces it, so the caller
  // sees the last error.
  reason = "cannot connect to " + host + ":" + port;
  for (addrinfo* address = found; address != nullptr; address = address->ai_next) {
    Descriptor socket_fd(socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol));
    if (socket_fd.valid() && connect(socket_fd.get(), address->ai_addr, address->ai_addrlen) == 0) {
      freeaddrinfo(found);
      reason.clear();
      return socket_fd;
    }
    reason = "cannot connect to " + host + ":" + port + ": " + std::strerror(errno);
  }
  freeaddrinfo(found);
  return Descriptor();
}

}  // namespace vinta::platform
