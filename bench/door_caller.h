// The real door as a caller meets it, for the benchmarks that time what a caller
// waits for: the door's binary on a pty (a modem's line) or a socket (a telnet
// caller), a board whose catalog holds one list, the session's minutes fixed by its
// drop file and its clock by libfaketime (Debian's faketime package), so that no
// figure depends on the hour the benchmark runs. The door reads the system's time
// itself: without the fixed clock a session whose end lay past midnight would be
// timed at another cost than one at noon.
#pragma once

#include <glob.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "caller_end.h"
#include "support/board_lists.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta::bench {

// The moments a session starts at: noon, and an hour before midnight (with a
// session long enough that its end lies past midnight).
inline constexpr const char* kNoon = "2026-06-15 12:00:00";
inline constexpr const char* kHourBeforeMidnight = "2026-06-15 23:00:00";

// The environment that starts the door's clock at moment (the local time of the
// UTC zone); the benchmark ends when libfaketime is not installed.
inline std::vector<std::string> FixedClock(const std::string& moment) {
  glob_t found{};
  if (glob("/usr/lib/*/faketime/libfaketime.so.1", 0, nullptr, &found) != 0 || found.gl_pathc == 0) {
    std::fprintf(stderr, "the benchmarks fix the door's clock with libfaketime: apt-get install faketime\n");
    std::exit(1);
  }
  std::vector<std::string> environment = {std::string("LD_PRELOAD=") + found.gl_pathv[0], "FAKETIME=@" + moment,
                                          "FAKETIME_DONT_FAKE_MONOTONIC=1", "TZ=UTC"};
  globfree(&found);
  return environment;
}

// The door's line.
enum class Line { kPty, kSocket };

// What the door is started with: when, on what line, for how long, and its list.
struct DoorSetting {
  Line line = Line::kPty;
  const char* moment = kNoon;
  int minutes = 120;
  std::string catalog_line;    // the catalog's one entry
  std::string header = "";     // VINTA.HED, when the list has column titles
  std::string list_directory;  // linked as the board's LIST
};

// John Smith, a remote caller in expert mode, at the catalog's prompt once started.
class DoorCaller {
 public:
  explicit DoorCaller(const DoorSetting& setting) {
    board_.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board_.Write("BOARD/DORINFO1.DEF",
                 testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "1", setting.minutes));
    board_.Write("VINTA.MEN", "The menu\r\n");
    board_.Write("VINTA.BBS", setting.catalog_line);
    if (!setting.header.empty()) board_.Write("VINTA.HED", setting.header);
    if (symlink(setting.list_directory.c_str(), board_.Path("LIST").c_str()) != 0) std::abort();
    std::vector<std::string> environment = FixedClock(setting.moment);
    environment.push_back("VINTA_DRIVE_C=" + board_.path());
    environment.push_back("VINTA_LOCAL=none");
    if (setting.line == Line::kPty) {
      testing::PseudoTerminal::Options held;
      held.hold_device = true;  // its end then waits for the door to open the line
      modem_ = std::make_unique<testing::PseudoTerminal>(held);
      environment.push_back("VINTA_COM1=" + modem_->device());
      door_ = std::make_unique<testing::DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board_.path(),
                                                     environment);
      caller_fd_ = modem_->peer_fd();
    } else {
      testing::SocketPair sockets;
      environment.push_back("VINTA_LINE=stdio");
      door_ = std::make_unique<testing::DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board_.path(),
                                                     environment,
                                                     testing::DoorProcess::Streams{.stdio_descriptor = sockets.door});
      close(sockets.door);
      socket_fd_ = caller_fd_ = sockets.peer;
    }
    caller_ = std::make_unique<CallerEnd>(caller_fd_);
    Answer("Command? ", "X");
    Answer("Command? ", "S");
    caller_->AwaitMarker("(Q)uit? ");
  }
  // The caller hangs up.
  ~DoorCaller() {
    if (modem_) modem_->HangUp();
    if (socket_fd_ >= 0) close(socket_fd_);
    door_->WaitExit(10);
  }
  DoorCaller(const DoorCaller&) = delete;
  DoorCaller& operator=(const DoorCaller&) = delete;

  // Waits for prompt, then types answer.
  void Answer(const std::string& prompt, const std::string& answer) {
    caller_->AwaitMarker(prompt);
    caller_->Type(answer);
  }
  CallerEnd& caller() { return *caller_; }

  // The door's peak resident memory so far (KB), as the kernel keeps it.
  long PeakKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(door_->pid()) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
  }

 private:
  testing::TempDir board_;
  std::unique_ptr<testing::PseudoTerminal> modem_;
  std::unique_ptr<testing::DoorProcess> door_;
  int caller_fd_ = -1;
  int socket_fd_ = -1;
  std::unique_ptr<CallerEnd> caller_;
};

}  // namespace vinta::bench
