// What a watcher costs the caller, and what watching costs at all:
//
//   PortSendText throughput with a watcher attached, as a ratio to none (target >= 0.9):
//     the door's own pattern: 10,000 lines of 79 characters through the local screen
//     and the port, the screen published whenever the door would wait (a More prompt
//     every 23 lines); and, reported, the worst case of a wait after every line;
//   processor time of a waiting door and of its idle watcher over 5 s (target under
//     1% of a core each);
//   time from a screen change to the watcher's terminal (reported): a key typed by the
//     caller, from its echo on the caller's line to its arrival on the watcher's pty.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "bench_pty.h"
#include "machine/console.h"
#include "machine/video.h"
#include "paired_runs.h"
#include "platform/clock.h"
#include "platform/tty_line.h"
#include "platform/run_directory.h"
#include "platform/screen_publisher.h"
#include "platform/signals.h"
#include "serial/serial_port.h"
#include "support/child_process.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace {

using namespace vinta;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 30000;
constexpr int kPageLines = 23;
const std::string kLine = std::string(79, 'x') + "\r\n";

// A watcher that takes everything as fast as it comes, as --watch on a quick terminal.
class DrainingWatcher {
 public:
  explicit DrainingWatcher(const std::string& path) : socket_(testing::ConnectUnixSocket(path)) {
    if (socket_ < 0) std::perror("connect");
    reader_ = std::thread([this] {
      char bytes[65536];
      while (recv(socket_, bytes, sizeof bytes, 0) > 0) {
      }
    });
  }
  ~DrainingWatcher() {
    shutdown(socket_, SHUT_RDWR);
    reader_.join();
    close(socket_);
  }

 private:
  int socket_;
  std::thread reader_;
};

// Seconds to send the lines as the door does, publishing the screen every
// render_every lines.
double SendLines(bool watched, int render_every) {
  testing::TempDir run;
  platform::ScreenPublisher publisher;
  if (std::string problem = publisher.Open(run.path(), "1"); !problem.empty()) {
    std::fprintf(stderr, "cannot publish: %s\n", problem.c_str());
    std::exit(1);
  }
  std::unique_ptr<DrainingWatcher> watcher;
  if (watched) {
    watcher = std::make_unique<DrainingWatcher>(platform::NodeFilePath(run.path(), "1", ".sock"));
    while (publisher.watcher_count() == 0) publisher.Poll();
  }
  bench::DrainedPty pty;
  platform::RealClock clock;
  const platform::ProcessSignalFlags signals;
  serial::SerialPort port([&pty](int, std::string& why) { return platform::OpenTtyLine(pty.device(), why); },
                          clock, signals);
  std::string reason;
  if (!port.PortOpen(1, 0, reason)) {
    std::fprintf(stderr, "cannot open the port: %s\n", reason.c_str());
    std::exit(1);
  }
  machine::VideoMemory video;
  machine::Console console(video);
  auto start = Clock::now();
  for (int line = 1; line <= kLines; ++line) {
    console.Write(kLine);
    port.PortSendText(kLine);
    if (line % render_every != 0) continue;
    port.FlushOutput();
    publisher.Poll();
    publisher.Render(video);
  }
  port.FlushOutput();
  pty.AwaitReceived(static_cast<long long>(kLine.size()) * kLines);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Throughput watched over unwatched: the unwatched run's seconds over the watched one's.
bench::Ratios ThroughputRatios(int render_every) {
  return bench::AlternatePairs([render_every] { return SendLines(false, render_every); },
                               [render_every] { return SendLines(true, render_every); });
}

void WriteBoard(const testing::TempDir& board) {
  board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45));
  board.Write("VINTA.MEN", "The menu\r\n");
}

// When the first bytes came on the pty's far end (read, so that the next key
// starts afresh); the moment they were there, if they came before the call.
double FirstArrival(int fd) {
  pollfd readable{fd, POLLIN, 0};
  poll(&readable, 1, 5000);
  double now = testing::MonotonicSeconds();
  char bytes[65536];
  [[maybe_unused]] ssize_t got = read(fd, bytes, sizeof bytes);
  return now;
}

}  // namespace

int main() {
  bench::PrintRatioRow("PortSendText throughput watched / unwatched, a frame a page", ThroughputRatios(kPageLines),
                       0.9, false);
  bench::PrintReportedRow("  the same, a frame after every line", ThroughputRatios(1));

  testing::TempDir board;
  WriteBoard(board);
  std::string run_directory = "VINTA_RUN_DIR=" + board.Path("run");
  testing::PseudoTerminal modem;
  testing::DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                            {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=stdio", run_directory},
                            modem.device());
  modem.WaitFor("Command? ", 10);
  testing::PseudoTerminal sysop;
  sysop.SetWindowSize(26, 80);
  testing::DoorProcess watcher(VINTA_BINARY, {"--watch", "1"}, board.path(), {run_directory}, sysop.device());
  sysop.WaitFor("Command?", 10);
  double door_before = testing::ProcessCpuSeconds(door.pid());
  double watcher_before = testing::ProcessCpuSeconds(watcher.pid());
  sysop.Drain(5);
  double door_cpu = testing::ProcessCpuSeconds(door.pid()) - door_before;
  double watcher_cpu = testing::ProcessCpuSeconds(watcher.pid()) - watcher_before;
  for (const auto& [who, seconds] : {std::pair{"door", door_cpu}, std::pair{"watcher", watcher_cpu}}) {
    const double percent = seconds / 5 * 100;
    bench::PrintRow(std::string(who) + " idle 5 s while watched: processor time (% of a core)",
                    bench::Figure(percent, "%.3f"), "", "under 1", bench::Verdict(percent < 1));
  }

  std::vector<double> delays;
  for (int key = 0; key < 40; ++key) {
    modem.Drain(0.02);
    sysop.Drain(0.02);
    modem.Type(std::string(1, static_cast<char>('a' + key % 26)));
    double echoed = FirstArrival(modem.peer_fd());
    double shown = FirstArrival(sysop.peer_fd());
    delays.push_back(shown - echoed);
  }
  std::sort(delays.begin(), delays.end());
  bench::PrintRow("from a screen change to the watcher's terminal (ms)",
                  bench::Figure(delays[delays.size() / 2] * 1000), bench::Figure(delays.front() * 1000) + " - " +
                  bench::Figure(delays.back() * 1000), "", "reported");
  modem.HangUp();
  door.WaitExit(5);
  watcher.WaitExit(5);
  return 0;
}
