// A plain list of 200,000 lines shown to a caller on a socket, non-stop (NS at
// the first More prompt): from the Enter that chooses the list to "[ End of list ]"
// on the caller's end, against cat sending the very bytes the door sent to the
// same kind of socket. Every byte the door sends also goes through its local
// screen, so this is what the screen costs a listing.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "caller_end.h"
#include "paired_runs.h"
#include "support/board_lists.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace {

using namespace vinta;
using bench::Clock;
using bench::SecondsSince;

constexpr int kLines = 200'000;
constexpr const char* kListEnd = "[ End of list ]";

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
    caller_fd_ = sockets.peer;
    caller_ = std::make_unique<bench::CallerEnd>(caller_fd_);
    Answer("Command? ", "X");
    Answer("Command? ", "S");
    caller_->AwaitMarker("(Q)uit? ");
  }
  // The caller hangs up.
  ~DoorOnSocket() {
    close(caller_fd_);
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
  int caller_fd_ = -1;
  std::unique_ptr<bench::CallerEnd> caller_;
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
