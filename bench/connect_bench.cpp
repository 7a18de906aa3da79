// What the door costs a caller connected to a listed board, against socat relaying
// the same stream between the same sockets:
//
//   bytes per second from the board to the caller, 40 MB of ANSI screens a run, as
//     socat's time over the door's (at least 0.5);
//   keystroke echo latency: a key from the caller to the board and its echo back,
//     2,000 keys a run, as the door's time over socat's (at most 1.2).
//
// The caller is a socket pair (the door's telnet line, CP437), the board a telnet
// server on 127.0.0.1. Without socat the rows say so and are skipped.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "paired_runs.h"
#include "support/board_lists.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace {

using namespace vinta;
using Clock = std::chrono::steady_clock;

constexpr char kSocat[] = "/usr/bin/socat";
constexpr long kStreamBytes = 40L * 1000 * 1000;
constexpr int kKeys = 2000;
constexpr double kLeastThroughput = 0.5;
constexpr double kMostEchoTime = 1.2;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Reads count bytes from fd, whatever they are.
bool ReadBytes(int fd, long count) {
  char bytes[65536];
  while (count > 0) {
    const ssize_t got = recv(fd, bytes, static_cast<std::size_t>(std::min<long>(count, sizeof bytes)), 0);
    if (got <= 0) return false;
    count -= got;
  }
  return true;
}

bool SendAll(int fd, std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t written = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (written <= 0) return false;
    sent += static_cast<std::size_t>(written);
  }
  return true;
}

// Screens as an ANSI board draws them: cleared and homed, 24 lines of block and
// line characters in colour changes every few cells, CR LF, now and then a 255
// (doubled, as telnet sends it). The caller gets these very bytes from either relay.
std::string AnsiScreens(long bytes) {
  static constexpr char kGlyphs[] =
      "\xdb\xb0\xb1\xb2\xc4\xcd\xb3\xba ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,:";
  std::string text;
  text.reserve(static_cast<std::size_t>(bytes) + 4096);
  unsigned seed = 12345;
  const auto next = [&seed](unsigned range) {
    seed = seed * 1103515245U + 12345U;
    return (seed >> 16) % range;
  };
  while (static_cast<long>(text.size()) < bytes) {
    text += "\x1b[2J\x1b[H";
    for (int line = 0; line < 24; ++line) {
      for (int column = 0; column < 78;) {
        text +=
            "\x1b[" + std::to_string(next(2)) + ";3" + std::to_string(next(8)) + ";4" + std::to_string(next(8)) + "m";
        for (unsigned cell = 0, cells = 3 + next(10); cell < cells && column < 78; ++cell, ++column)
          text += kGlyphs[next(sizeof kGlyphs - 1)];
      }
      if (line == 12) text += "\xff\xff";
      text += "\r\n";
    }
  }
  text.resize(static_cast<std::size_t>(bytes));
  // A 255 cut in half at the end would leave the board's stream one byte short.
  if (text.back() == '\xff' && text[text.size() - 2] != '\xff') text.back() = '.';
  return text;
}

const std::string& Stream() {
  static const std::string stream = AnsiScreens(kStreamBytes);
  return stream;
}

// The stream's megabytes a second.
double MegabytesPerSecond(double seconds) { return static_cast<double>(kStreamBytes) / 1e6 / seconds; }

// The board's side of one run: the stream, or the echo of each key.
double StreamRun(int board, int caller, long already_received) {
  const std::string& stream = Stream();
  const auto start = Clock::now();
  std::thread sender([board, &stream] {
    for (std::size_t sent = 0; sent < stream.size(); sent += 65536)
      if (!SendAll(board, std::string_view(stream).substr(sent, 65536))) return;
  });
  const bool whole = ReadBytes(caller, kStreamBytes - already_received);
  const double seconds = SecondsSince(start);
  sender.join();
  if (!whole) std::fprintf(stderr, "the stream did not arrive whole\n");
  return seconds;
}

double EchoRun(int board, int caller) {
  const auto start = Clock::now();
  for (int key = 0; key < kKeys; ++key) {
    const std::string typed(1, static_cast<char>('a' + key % 26));
    SendAll(caller, typed);
    if (!ReadBytes(board, 1) || !SendAll(board, typed) || !ReadBytes(caller, 1)) {
      std::fprintf(stderr, "an echo did not come back\n");
      break;
    }
  }
  return SecondsSince(start);
}

// One door for every run: each run connects the caller to the board from the
// search menu, and the board's closing brings him back to it.
class DoorRelay {
 public:
  DoorRelay() {
    testing::WriteInternetListBoard(
        board_, testing::InternetRecord("Bench Board", "127.0.0.1:" + std::to_string(listener_.port())));
    testing::SocketPair sockets;
    door_ = std::make_unique<testing::DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board_.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board_.path(), "VINTA_LOCAL=none", "VINTA_LINE=telnet",
                                 "VINTA_CHARSET=cp437", "VINTA_CONNECT=any"},
        testing::DoorProcess::Streams{.stdio_descriptor = sockets.door});
    close(sockets.door);
    caller_ = std::make_unique<testing::SocketPeer>(sockets.peer);
    caller_->Type(std::string("\xff\xfd\x01\xff\xfd\x03\xff\xfd\x00\xff\xfb\x00", 12));
    caller_->WaitFor("Command? ", 10);
    caller_->Type("S\r");
    caller_->WaitFor("Enter # of list", 10);
    caller_->Type("1\r");
    caller_->WaitFor("Search this list by", 10);
  }
  ~DoorRelay() {
    caller_->HangUp();
    door_->WaitExit(10);
  }

  template <typename Run>
  double Connected(Run run) {
    caller_->WaitFor("(Q)uit? ", 10);
    caller_->Type("O\r");
    caller_->WaitFor("Enter part of the board's name", 10);
    caller_->Type("bench\r");
    caller_->WaitFor("Enter # of board to connect to", 10);
    caller_->Type("1\r");
    caller_->WaitFor("answers are not sent to it.\r\n", 10);
    const int board = listener_.Accept(10);
    const double seconds = run(board, caller_->fd(), static_cast<long>(caller_->Unconsumed().size()));
    close(board);
    caller_->WaitFor("at the list's search menu.", 30);
    return seconds;
  }

 private:
  testing::TempDir board_;
  testing::TcpListener listener_;
  std::unique_ptr<testing::DoorProcess> door_;
  std::unique_ptr<testing::SocketPeer> caller_;
};

// socat between the caller's socket and the board, as a plain relay does it.
template <typename Run>
double ThroughSocat(Run run) {
  testing::TcpListener listener;
  testing::SocketPair sockets;
  testing::TempDir directory;
  testing::DoorProcess socat(kSocat, {"-b", "65536", "-", "TCP:127.0.0.1:" + std::to_string(listener.port())},
                             directory.path(), {}, testing::DoorProcess::Streams{.stdio_descriptor = sockets.door});
  close(sockets.door);
  const int board = listener.Accept(10);
  const double seconds = run(board, sockets.peer, 0);
  close(board);
  close(sockets.peer);
  socat.WaitExit(10);
  return seconds;
}

}  // namespace

int main() {
  const std::string throughput = "relay throughput / socat, 40 MB of ANSI text";
  const std::string latency = "keystroke echo through the relay / socat, 2,000 keys";
  if (access(kSocat, X_OK) != 0) {
    std::fprintf(stderr, "socat is not installed (apt-get install socat): the connection rows are skipped\n");
    bench::PrintRow(throughput, "", "", "", "skipped");
    bench::PrintRow(latency, "", "", "", "skipped");
    return 0;
  }
  DoorRelay door;
  Stream();
  double door_seconds = 0;
  double socat_seconds = 0;
  const auto stream = [](int board, int caller, long already) { return StreamRun(board, caller, already); };
  const auto echo = [](int board, int caller, long) { return EchoRun(board, caller); };
  // Throughput: socat's seconds over the door's, so that higher is better.
  const bench::Ratios throughput_ratios = bench::AlternatePairs([&] { return socat_seconds = ThroughSocat(stream); },
                                                                [&] { return door_seconds = door.Connected(stream); });
  std::fprintf(stderr, "  last pair: the door %.0f MB/s, socat %.0f MB/s\n", MegabytesPerSecond(door_seconds),
               MegabytesPerSecond(socat_seconds));
  bench::PrintRatioRow(throughput, throughput_ratios, kLeastThroughput, false);
  bench::PrintRatioRow(latency,
                       bench::AlternatePairs([&] { return door.Connected(echo); }, [&] { return ThroughSocat(echo); }),
                       kMostEchoTime);
  return 0;
}
