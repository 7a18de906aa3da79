/*
 * Connects a ZMODEM program, rz or sz, to a peer's socket. StartTransfer runs it on one end of a
 * socket pair, and RunBehind carries bytes between the other end and the peer, each direction
 * through its LineBetween function, until the program ends or a limit is reached. The telnet
 * variants differ only in the line they pass.
 */
#include "support/telnet_client.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "support/child_process.h"

namespace vinta::testing {
namespace {

constexpr char kIac = '\xff';
constexpr char kSb = '\xfa';
constexpr char kSe = '\xf0';

void SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // A program that has gone away is no error here: RunBehind learns from waitpid how it ended.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// rz in directory, or sz sending the file at path when one is given.
pid_t StartTransfer(int stream, const std::string& directory, const std::string& path = "") {
  pid_t program = fork();
  if (program == 0) {
    // The copies made by dup2 stay open in the new program, while the pair's own descriptors close
    // when it starts.
    dup2(stream, 0);
    dup2(stream, 1);
    // 126 stands for a directory that cannot be entered and 127 for a program that cannot be run;
    // RunBehind returns both like the program's own codes.
    if (chdir(directory.c_str()) != 0) _exit(126);
    if (path.empty()) {
      execlp("rz", "rz", "-q", static_cast<char*>(nullptr));
    } else {
      execlp("sz", "sz", "-q", path.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  return program;
}

// SIGKILL cannot be caught, so the blocking wait is short and leaves no zombie behind.
int EndRz(pid_t rz, int stream, int result) {
  int status = 0;
  kill(rz, SIGKILL);
  waitpid(rz, &status, 0);
  close(stream);
  return result;
}

// Runs the transfer program behind the peer, its stream being stream_peer, the
// bytes going through the line, until it ends; its exit code, or kReceiverLate,
// kReceiverKilled or kStoppedReading.
int RunBehind(SocketPeer& client, pid_t rz, int stream_peer, double timeout_seconds, const LineBetween& line,
              std::size_t stop_after) {
  std::size_t from_door = 0;
  double deadline = MonotonicSeconds() + timeout_seconds;
  int status = 0;
  while (waitpid(rz, &status, WNOHANG) == 0) {
    // Counts the door's bytes before decoding, and only between reads: with a limit of 10000, a
    // first read of 8192 goes on and a second as large ends the transfer.
    if (from_door >= stop_after) return EndRz(rz, stream_peer, kStoppedReading);
    if (MonotonicSeconds() > deadline) return EndRz(rz, stream_peer, kReceiverLate);
    pollfd watched[2] = {{client.fd(), POLLIN, 0}, {stream_peer, POLLIN, 0}};
    // Wakes at least every 100 ms, so that the program's end and the deadline are noticed when no
    // bytes flow.
    if (poll(watched, 2, 100) <= 0) continue;
    char buffer[8192];
    if (watched[0].revents & POLLIN) {
      ssize_t got = recv(client.fd(), buffer, sizeof buffer, 0);
      if (got > 0) {
        from_door += static_cast<std::size_t>(got);
        SendAll(stream_peer, line.to_receiver({buffer, static_cast<std::size_t>(got)}));
      }
    }
    if (watched[1].revents & POLLIN) {
      ssize_t got = recv(stream_peer, buffer, sizeof buffer, 0);
      if (got > 0) client.Type(line.to_door({buffer, static_cast<std::size_t>(got)}));
    }
  }
  // Its last bytes (sz's "over and out") may still wait in the stream.
  char rest[8192];
  for (ssize_t got; (got = recv(stream_peer, rest, sizeof rest, MSG_DONTWAIT)) > 0;)
    client.Type(line.to_door({rest, static_cast<std::size_t>(got)}));
  close(stream_peer);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kReceiverKilled;
}

}  // namespace

// The state outlives the call, so a command split between two reads is still removed. 'A' FF FD 01
// 'B' gives "AB": FF leads to kCommand, FD to kOption, and 01 is dropped.
std::string ClientDecoder::Decode(std::string_view bytes) {
  std::string data;
  for (char byte : bytes) {
    switch (state_) {
      case kData:
        if (byte == kIac) state_ = kCommand; else data += byte;
        break;
      case kCommand:
        if (byte == kIac) data += byte;
        // Commands from 251 up take an option byte; lower ones stand alone, apart from kSb (250),
        // which is tested first.
        state_ = byte == kSb ? kSub : (byte == kIac || static_cast<unsigned char>(byte) < 251) ? kData : kOption;
        break;
      case kOption: state_ = kData; break;
      case kSub: if (byte == kIac) state_ = kSubCommand; break;
      // A doubled IAC returns to kSub, so an F0 right after it is not taken for the end.
      case kSubCommand: state_ = byte == kSe ? kData : kSub; break;
    }
  }
  return data;
}

std::string TelnetEscaped(std::string_view bytes) {
  std::string out;
  for (char byte : bytes) {
    out += byte;
    if (byte == kIac) out += byte;
  }
  return out;
}

int ReceiveWithRz(SocketPeer& client, const std::string& directory, double timeout_seconds, std::size_t stop_after) {
  // Shared, because copying the std::function copies its lambda, and the copies must go on from
  // one state.
  auto decoder = std::make_shared<ClientDecoder>();
  const LineBetween telnet{[decoder](std::string_view bytes) { return decoder->Decode(bytes); }, TelnetEscaped};
  return ReceiveWithRzThrough(client, directory, timeout_seconds, telnet, stop_after);
}

int SendWithSz(SocketPeer& board, const std::string& path, double timeout_seconds) {
  auto decoder = std::make_shared<ClientDecoder>();
  const LineBetween telnet{[decoder](std::string_view bytes) { return decoder->Decode(bytes); }, TelnetEscaped};
  SocketPair stream;
  // sz starts in "/", so path has to be absolute.
  pid_t sz = StartTransfer(stream.door, "/", path);
  close(stream.door);
  return RunBehind(board, sz, stream.peer, timeout_seconds, telnet, std::numeric_limits<std::size_t>::max());
}

int ReceiveWithRzThrough(SocketPeer& client, const std::string& directory, double timeout_seconds,
                         const LineBetween& line, std::size_t stop_after) {
  SocketPair stream;
  pid_t rz = StartTransfer(stream.door, directory);
  // The child has its own copy of this end. SocketPair closes nothing itself; RunBehind closes the
  // other end.
  close(stream.door);
  return RunBehind(client, rz, stream.peer, timeout_seconds, line, stop_after);
}


}  // namespace vinta::testing
