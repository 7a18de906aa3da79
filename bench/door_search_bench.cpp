// The whole-list text search through the real door on a pty, as a caller sees
// it: from the Enter that starts the search to the summary on the caller's
// screen, against grep -ciF counting the same text in the same list as lines.
// The text is in no record, or in 1% of them, which are then shown to the
// caller (who answers NS at the first More prompt).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "big_list.h"
#include "caller_end.h"
#include "paired_runs.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"

namespace {

using namespace vinta;
using bench::Clock;
using bench::SecondsSince;

class DoorOnPty {
 public:
  explicit DoorOnPty(const bench::BigList& list) : modem_(OpenedBeforeTheDoor()), caller_(modem_.peer_fd()) {
    board_.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board_.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "1", 300));
    board_.Write("VINTA.MEN", "The menu\r\n");
    board_.Write("VINTA.BBS", testing::CatalogLine("33", "46", "BIG.LST", "The big list"));
    board_.Write("VINTA.HED", "BIG.LST\r\nTitles\r\n-\r\n");
    if (symlink((list.directory + "/LIST").c_str(), board_.Path("LIST").c_str()) != 0) std::abort();
    door_ = std::make_unique<testing::DoorProcess>(
        VINTA_BINARY, std::vector<std::string>{"1"}, board_.path(),
        std::vector<std::string>{"VINTA_DRIVE_C=" + board_.path(), "VINTA_LOCAL=none",
                                 "VINTA_COM1=" + modem_.device()});
    Answer("Command? ", "X");
    Answer("Command? ", "S");
    Answer("(Q)uit? ", "1");
  }
  ~DoorOnPty() {
    modem_.HangUp();
    door_->WaitExit(10);
  }

  // Seconds from the Enter that starts a whole-list search for text to its summary.
  double SearchEntireList(const std::string& text, bool shown) {
    Answer("or (Q)uit? ", "T");
    Answer("to quit)? ", text);
    caller_.AwaitMarker("to quit)? ");
    const Clock::time_point start = Clock::now();
    caller_.Type("E");
    if (shown) Answer("More [Y]es,(N)o,(NS)? ", "NS");
    caller_.AwaitMarker("in entire list ]");
    return SecondsSince(start);
  }

 private:
  // The bench holds the device open, so that its end reads nothing but waits
  // until the door has opened the line.
  static testing::PseudoTerminal::Options OpenedBeforeTheDoor() {
    testing::PseudoTerminal::Options options;
    options.hold_device = true;
    return options;
  }

  void Answer(const std::string& prompt, const std::string& answer) {
    caller_.AwaitMarker(prompt);
    caller_.Type(answer);
  }

  testing::TempDir board_;
  testing::PseudoTerminal modem_;
  bench::CallerEnd caller_;
  std::unique_ptr<testing::DoorProcess> door_;
};

double GrepSeconds(const bench::BigList& list, const std::string& text) {
  const Clock::time_point start = Clock::now();
  // Not to /dev/null: grep then stops at the first match.
  const std::string command =
      "grep -ciF '" + text + "' '" + list.text_path + "' > '" + list.scratch.Path("count") + "'";
  if (std::system(command.c_str()) != 0 && text != bench::kAbsentText) std::abort();
  return SecondsSince(start);
}

}  // namespace

int main() {
  const bench::BigList list(1'000'000);
  DoorOnPty door(list);
  struct Search {
    const char* text;
    bool shown;
    double target;
    const char* name;
  };
  for (const Search& search : {Search{bench::kAbsentText, false, 0.5, "no match"},
                               Search{bench::kRareText, true, 0.6, "1% shown"}}) {
    const bench::Ratios ratios = bench::AlternatePairs([&] { return door.SearchEntireList(search.text, search.shown); },
                                                       [&] { return GrepSeconds(list, search.text); });
    bench::PrintRatioRow(std::string("door on a pty, whole-list search, ") + search.name + " / grep -ciF", ratios,
                         search.target);
  }
  return 0;
}
