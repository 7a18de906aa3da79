// Callers adding listings to the board's shared database, sixteen doors at once,
// each a process of its own on the real clock, so that a door refused the file's
// lock really waits for the others: the time each listing takes, its 99th
// percentile against the same listing added by one door alone, and whether the
// database holds every listing once.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lists/listing_record.h"
#include "features/listing_save.h"
#include "paired_runs.h"
#include "session/door.h"
#include "session/jump.h"
#include "support/real_clock_door.h"
#include "support/temp_dir.h"

namespace {

using namespace vinta;

constexpr int kDoors = 16;
constexpr int kListingsPerDoor = 100;
constexpr double kTargetMilliseconds = 10;

// One door adding its listings, each timed; the seconds of each go to report, a
// failed one as a negative figure.
void AddListings(const std::string& board, int door_number, int report) {
  testing::RealClockDoor real_door(board);
  session::Door& door = real_door.door();
  real_door.CallerAddsListings("Door", door_number);
  for (int n = 0; n < kListingsPerDoor; ++n) {
    const lists::ListingAnswers answers = testing::RealClockDoor::NumberedListing("Door", door_number, n);
    const auto start = std::chrono::steady_clock::now();
    double seconds = 0;
    try {
      features::SaveListing(door, answers);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } catch (const session::Failure&) {
      seconds = -1;
    }
    if (write(report, &seconds, sizeof seconds) != sizeof seconds) std::_Exit(1);
  }
}

// Starts doors processes together on a board of their own; the seconds of every
// listing they added, sorted, and whether the database holds each of them once.
std::vector<double> ListingSeconds(int doors, bool& all_kept) {
  testing::TempDir board;
  board.MakeDirectory("LIST");
  int gate[2], report[2];
  if (pipe(gate) != 0 || pipe(report) != 0) std::abort();
  std::vector<pid_t> children;
  for (int door = 0; door < doors; ++door) {
    const pid_t pid = fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
      close(gate[1]);
      close(report[0]);
      char opened;
      // All start once the gate closes, so that they meet at the database's creation too.
      if (read(gate[0], &opened, 1) != 0) std::_Exit(1);
      AddListings(board.path(), door, report[1]);
      std::_Exit(0);
    }
    children.push_back(pid);
  }
  close(gate[0]);
  close(report[1]);
  close(gate[1]);
  std::vector<double> seconds;
  for (double one; read(report[0], &one, sizeof one) == sizeof one;) seconds.push_back(one);
  close(report[0]);
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  std::sort(seconds.begin(), seconds.end());
  const std::string database = board.Read("LIST/NODES.USR");
  const long lines = std::count(database.begin(), database.end(), '\n');
  all_kept = seconds.size() == static_cast<std::size_t>(doors * kListingsPerDoor) && seconds.front() >= 0 &&
             lines == 1 + 4L * doors * kListingsPerDoor;
  return seconds;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
  return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

}  // namespace

int main() {
  std::vector<double> p99s, medians;
  double alone_median = 0;
  bool all_kept = true;
  double contended_seconds = 0;
  for (int run = 0; run < bench::kPairs; ++run) {
    bool kept = false;
    const std::vector<double> alone = ListingSeconds(1, kept);
    all_kept = all_kept && kept;
    alone_median += Percentile(alone, 0.5) / bench::kPairs;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<double> together = ListingSeconds(kDoors, kept);
    contended_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    all_kept = all_kept && kept;
    p99s.push_back(Percentile(together, 0.99) * 1000);
    medians.push_back(Percentile(together, 0.5) * 1000);
    std::fprintf(stderr, "  run %d: alone %.3f ms; together median %.3f ms, p99 %.3f ms, slowest %.3f ms\n", run + 1,
                 Percentile(alone, 0.5) * 1000, medians.back(), p99s.back(), together.back() * 1000);
  }
  std::sort(p99s.begin(), p99s.end());
  const double p99 = p99s[p99s.size() / 2];
  bench::PrintRow("adding listings, 16 doors at once: p99 per listing (ms)", bench::Figure(p99, "%.1f"),
                  bench::Figure(p99s.front(), "%.1f") + " - " + bench::Figure(p99s.back(), "%.1f"),
                  "at most " + bench::Figure(kTargetMilliseconds, "%.0f"),
                  bench::Verdict(p99 <= kTargetMilliseconds && all_kept));
  bench::PrintRow("  one door alone: median per listing (ms)", bench::Figure(alone_median * 1000, "%.3f"), "", "",
                  "reported");
  const double per_second = kDoors * kListingsPerDoor * bench::kPairs / contended_seconds;
  bench::PrintRow("  16 doors at once: listings per second", bench::Figure(per_second, "%.0f"), "", "", "reported");
  if (!all_kept) std::fprintf(stderr, "listing_bench: A LISTING WAS LOST, REFUSED OR DOUBLED\n");
  return all_kept ? 0 : 1;
}
