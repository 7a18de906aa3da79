// A plain list of 200,000 lines shown to a caller on a socket, non-stop (NS at
// the first More prompt): from the Enter that chooses the list to "[ End of list ]"
// on the caller's end, against cat sending the very bytes the door sent to the
// same kind of socket. Every byte the door sends also goes through its local
// screen, so this is what the screen costs a listing.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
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

constexpr int kLines = 200'000;
constexpr const char* kListEnd = "[ End of list ]";

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The caller's end of the socket: reads in large pieces and looks for a marker
// only in what is new; what came since recording began is kept when asked for.
class SocketCaller {
 public:
  explicit SocketCaller(int fd) : fd_(fd) {}
  ~SocketCaller() { close(fd_); }

  void Type(const std::string& answer) {
    const std::string line = answer + "\r";
    if (write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
  }

  void StartRecording() {
    recording_ = true;
    recorded_.clear();
  }
  std::string StopRecording() {
    recording_ = false;
    return std::move(recorded_);
  }

  // Reads until marker has come; exits the benchmark when it does not in 60 s.
  void AwaitMarker(const std::string& marker) {
    const Clock::time_point start = Clock::now();
    std::size_t at;
    while ((at = tail_.find(marker)) == std::string::npos) {
      pollfd ready{fd_, POLLIN, 0};
      char buffer[1 << 16];
      ssize_t got = 0;
      if (poll(&ready, 1, 1000) > 0) got = read(fd_, buffer, sizeof buffer);
      if (got < 0 || SecondsSince(start) > 60) {
        std::fprintf(stderr, "plain_list_bench: \"%s\" never came after: %s\n", marker.c_str(), tail_.c_str());
        std::exit(1);
      }
      tail_.append(buffer, static_cast<std::size_t>(got));
      if (recording_) recorded_.append(buffer, static_cast<std::size_t>(got));
      if (tail_.size() > kKept) tail_.erase(0, tail_.size() - kKept);
    }
    tail_.erase(0, at + marker.size());
  }

 private:
  static constexpr std::size_t kKept = 1 << 17;
  int fd_;
  std::string tail_;
  bool recording_ = false;
  std::string recorded_;
};

std::string PlainList() {
  std::string list;
  for (int n = 0; n < kLines; ++n) {
    list += testing::BoardRecord(n % 3 == 0 ? "609" : "212", n % 2 == 0 ? "NJ" : "NY", "Board " + std::to_string(n),
                                 "2400 PCBoard", n);
    list += "\r\n";
  }
  return list;
}

class DoorOnSocket {
 public:
  DoorOnSocket() {
    board_.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board_.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", 300));
    board_.Write("VINTA.MEN", "The menu\r\n");
    board_.Write("VINTA.BBS", testing::CatalogLine("0", "0", "PLAIN.LST", "The plain list"));
    board_.Write("LIST/PLAIN.LST", PlainList());
    testing::SocketPair sockets;
    door_ = std::make_unique<testing::DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board_.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board_.path(), "VINTA_LOCAL=none", "VINTA_LINE=stdio"},
        testing::DoorProcess::Streams{.stdio_descriptor = sockets.door});
    close(sockets.door);
    caller_ = std::make_unique<SocketCaller>(sockets.peer);
    Answer("Command? ", "X");
    Answer("Command? ", "S");
    caller_->AwaitMarker("(Q)uit? ");
  }
  ~DoorOnSocket() {
    caller_.reset();
    door_->WaitExit(10);
  }

  // Seconds from the Enter that chooses the list (its number at first, then
  // "repeat") to its end on the caller's screen; shown keeps what the door sent
  // meanwhile.
  double ShowList(std::string* shown = nullptr) {
    const Clock::time_point start = Clock::now();
    caller_->StartRecording();
    caller_->Type(shown_before_ ? "R" : "1");
    shown_before_ = true;
    Answer("More [Y]es,(N)o,(NS)? ", "NS");
    caller_->AwaitMarker(kListEnd);
    const double seconds = SecondsSince(start);
    std::string recorded = caller_->StopRecording();
    if (shown) *shown = std::move(recorded);
    caller_->AwaitMarker("(Q)uit? ");
    return seconds;
  }

 private:
  void Answer(const std::string& prompt, const std::string& answer) {
    caller_->AwaitMarker(prompt);
    caller_->Type(answer);
  }

  testing::TempDir board_;
  std::unique_ptr<testing::DoorProcess> door_;
  std::unique_ptr<SocketCaller> caller_;
  bool shown_before_ = false;
};

// cat sending file to a stream socket whose far end reads in pieces as the
// door's caller does, until all of it has come.
double CatSeconds(const std::string& file, std::size_t bytes) {
  testing::SocketPair sockets;
  const Clock::time_point start = Clock::now();
  testing::DoorProcess cat("/bin/cat", {file}, "/", {}, testing::DoorProcess::Streams{.stdio_descriptor = sockets.door});
  close(sockets.door);
  std::size_t received = 0;
  char buffer[1 << 16];
  ssize_t got;
  while (received < bytes && (got = read(sockets.peer, buffer, sizeof buffer)) > 0)
    received += static_cast<std::size_t>(got);
  const double seconds = SecondsSince(start);
  close(sockets.peer);
  cat.WaitExit(5);
  if (received < bytes) std::abort();
  return seconds;
}

}  // namespace

int main() {
  DoorOnSocket door;
  std::string shown;
  door.ShowList(&shown);
  testing::TempDir peer;
  peer.Write("shown", shown);
  std::fprintf(stderr, "  the door sent %zu bytes for the list\n", shown.size());
  const bench::Ratios ratios =
      bench::AlternatePairs([&] { return door.ShowList(); }, [&] { return CatSeconds(peer.Path("shown"), shown.size()); });
  // At least a quarter of cat's speed: at most four times its time.
  bench::PrintRatioRow("a plain list of 200,000 lines to a socket caller / cat", ratios, 4.0);
  return 0;
}
