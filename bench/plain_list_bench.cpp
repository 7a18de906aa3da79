// A plain list of 200,000 lines shown to a caller on a socket, non-stop (NS at the
// first More prompt): from the Enter that chooses the list to "[ End of list ]" on
// the caller's end, against cat sending the very bytes the door sent to the same
// kind of socket. Every byte the door sends also goes through its local screen.
// The session starts at noon, and again an hour before midnight with its end past
// midnight: a listing costs the same at any hour.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "big_list.h"
#include "door_caller.h"
#include "paired_runs.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace {

using namespace vinta;
using bench::Clock;
using bench::SecondsSince;

constexpr long kLines = 200'000;
constexpr const char* kListEnd = "[ End of list ]";

// The records of a big list as lines of text, as a board keeps its plain list.
void WritePlainList(const std::string& path) {
  using namespace bench::big_list_detail;
  const std::vector<long> starts = GroupStarts(kLines);
  std::ofstream list(path, std::ios::binary);
  std::size_t group = 0;
  for (long n = 0; n < kLines; ++n) {
    while (n >= starts[group + 1]) ++group;
    list << Record(n, kAreas[group]) << "\r\n";
  }
  if (!list.flush()) std::abort();
}

class ListingCaller {
 public:
  ListingCaller(const std::string& list_directory, const char* moment, int minutes)
      : door_(bench::DoorSetting{.line = bench::Line::kSocket,
                                 .moment = moment,
                                 .minutes = minutes,
                                 .catalog_line = testing::CatalogLine("0", "0", "PLAIN.LST", "The plain list"),
                                 .list_directory = list_directory}) {}

  // Seconds from the Enter that chooses the list (its number at first, then
  // "repeat") to its end on the caller's screen; shown keeps what the door sent
  // meanwhile.
  double ShowList(std::string* shown = nullptr) {
    const Clock::time_point start = Clock::now();
    bench::CallerEnd& caller = door_.caller();
    caller.StartRecording();
    caller.Type(shown_before_ ? "R" : "1");
    shown_before_ = true;
    door_.Answer("More [Y]es,(N)o,(NS)? ", "NS");
    caller.AwaitMarker(kListEnd);
    const double seconds = SecondsSince(start);
    std::string recorded = caller.StopRecording();
    if (shown) *shown = std::move(recorded);
    caller.AwaitMarker("(Q)uit? ");
    return seconds;
  }

 private:
  bench::DoorCaller door_;
  bool shown_before_ = false;
};

// cat sending file to a stream socket whose far end reads in pieces as the
// door's caller does, until all of it has come.
double CatSeconds(const std::string& file, std::size_t bytes) {
  testing::SocketPair sockets;
  const Clock::time_point start = Clock::now();
  testing::DoorProcess cat("/bin/cat", {file}, "/", {},
                           testing::DoorProcess::Streams{.stdio_descriptor = sockets.door});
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
  testing::TempDir lists;
  lists.Write("LIST/PLAIN.LST", "");  // makes the folder
  WritePlainList(lists.Path("LIST/PLAIN.LST"));
  struct Hour {
    const char* moment;
    int minutes;
    const char* name;
  };
  for (const Hour& hour :
       {Hour{bench::kNoon, 120, "at noon"}, Hour{bench::kHourBeforeMidnight, 300, "23:00, end past midnight"}}) {
    ListingCaller door(lists.Path("LIST"), hour.moment, hour.minutes);
    std::string shown;
    door.ShowList(&shown);
    const std::string sent = lists.Write("shown", shown);
    std::fprintf(stderr, "  %s: the door sent %zu bytes for the list\n", hour.name, shown.size());
    const bench::Ratios ratios =
        bench::AlternatePairs([&] { return door.ShowList(); }, [&] { return CatSeconds(sent, shown.size()); });
    // At least a quarter of cat's speed: at most four times its time.
    bench::PrintRatioRow(std::string("plain list, 200,000 lines, socket caller / cat, ") + hour.name, ratios, 4.0, true,
                         bench::Rates(static_cast<double>(shown.size()), ratios));
  }
  return 0;
}
