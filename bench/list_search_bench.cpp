// The list searches over generated lists of a million and ten million boards,
// through the whole door in this process: a caller in expert mode chooses the list
// and searches it; output goes to the fake line, and the caller answers NS at the
// first More prompt. What the line itself adds is door_search_bench's to measure.
//
//   entire-list text search, text in no record and in 1% of them, vs grep -ciF
//   area-code search for a group at the start and at the end of the list
//   at ten million: the area-code search for a code in no record and the text
//   search for a text in none, each against its floor (the list's blocks read,
//   with the code compared in each record for the area-code search), and the
//   state search for the state of 1% of the records against grep -cF
//   peak memory of the text search over 10,000 and 1,000,000 records (within 1 MB)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "big_list.h"
#include "paired_runs.h"
#include "list_floors.h"
#include "support/door_scenario.h"

namespace {

using namespace vinta;
using Clock = std::chrono::steady_clock;

using Board = bench::BigList;

// Seconds from the last answer before the search to the search menu after it; what
// the search sent into shown, when given.
double TimeSearch(const Board& board, const std::vector<std::string>& answers_before,
                  const std::vector<std::string>& search_answers, std::string* shown = nullptr) {
  testing::DoorScenario scenario;
  scenario.WriteFile("VINTA1.DEF", testing::NodeConfigLine(2));
  scenario.WriteFile("BOARD/DORINFO1.DEF",
                     testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "1", 45));
  scenario.WriteFile("VINTA.MEN", "The menu\r\n");
  scenario.WriteFile("VINTA.BBS", testing::CatalogLine("33", "46", "BIG.LST", "The big list"));
  scenario.WriteFile("VINTA.HED", "BIG.LST\r\nTitles\r\n-\r\n");
  std::string list_link = scenario.Path("LIST");
  std::string target = board.directory + "/LIST";
  if (std::system(("ln -s '" + target + "' '" + list_link + "'").c_str()) != 0) std::abort();
  for (const std::string& answer : answers_before) scenario.CallerTypes(answer + "\r");
  Clock::time_point start, end;
  scenario.Then([&] {
    scenario.line.TakeSent();
    start = Clock::now();
  });
  for (const std::string& answer : search_answers) scenario.CallerTypes(answer + "\r");
  scenario.Then([&] {
    end = Clock::now();
    std::string sent = scenario.line.TakeSent();
    if (shown != nullptr) *shown = std::move(sent);
  });
  scenario.CallerTypes("Q\r");
  scenario.CallerTypes("Q\r");
  scenario.Run();
  return std::chrono::duration<double>(end - start).count();
}

// grep -ciF, or with case_sensitive grep -cF, counting the lines that hold text.
double TimeGrep(const Board& board, const std::string& text, bool case_sensitive = false) {
  Clock::time_point start = Clock::now();
  // Not to /dev/null: grep then stops at the first match.
  std::string command = std::string(case_sensitive ? "grep -cF '" : "grep -ciF '") + text + "' '" + board.text_path +
                        "' > '" + board.scratch.Path("count") + "'";
  if (std::system(command.c_str()) < 0) std::abort();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double TextSearch(const Board& board, const std::string& text, bool with_output) {
  std::vector<std::string> search = {"E"};
  if (with_output) search.push_back("NS");
  return TimeSearch(board, {"X", "S", "1", "T", text}, search);
}

double AreaSearch(const Board& board, const std::string& code) {
  return TimeSearch(board, {"X", "S", "1", "A"}, {code, "NS"});
}

// For a code in no record: no More prompt comes.
double UnlistedAreaSearch(const Board& board, const std::string& code) {
  std::string shown;
  const double seconds = TimeSearch(board, {"X", "S", "1", "A"}, {code}, &shown);
  if (shown.find("[ No boards listed in area code " + code + " ]") == std::string::npos) {
    std::fprintf(stderr, "list_search_bench: the search for area code %s found boards\n", code.c_str());
    std::exit(1);
  }
  return seconds;
}

// Every record of the state is shown (the caller answers NS), and nothing else.
double StateSearch(const Board& board, const std::string& state, const std::string& its_area) {
  std::string shown;
  const double seconds = TimeSearch(board, {"X", "S", "1", "S"}, {state, "NS"}, &shown);
  long records = 0;
  const std::string phone = its_area + "-555-";
  for (std::size_t at = shown.find(phone); at != std::string::npos; at = shown.find(phone, at + 1)) ++records;
  if (records != board.RecordsOfState(state)) {
    std::fprintf(stderr, "list_search_bench: the search for %s showed %ld boards of %ld\n", state.c_str(), records,
                 board.RecordsOfState(state));
    std::exit(1);
  }
  return seconds;
}

// The peak resident memory of a process of its own that runs the search.
long PeakKilobytesOfSearch(const Board& board) {
  int report[2];
  if (pipe(report) != 0) std::abort();
  pid_t child = fork();
  if (child == 0) {
    TextSearch(board, "ZQXJ", false);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    long peak = usage.ru_maxrss;
    std::_Exit(write(report[1], &peak, sizeof peak) == sizeof peak ? 0 : 1);
  }
  close(report[1]);
  long peak = -1;
  if (read(report[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  close(report[0]);
  waitpid(child, nullptr, 0);
  return peak;
}

}  // namespace

int main() {
  const Board small(10'000);
  const Board big(1'000'000);
  const long small_peak = PeakKilobytesOfSearch(small);
  const long big_peak = PeakKilobytesOfSearch(big);
  const std::string absent = bench::kAbsentText, rare = bench::kRareText;
  auto grep_of = [&](const std::string& text) { return [&big, text] { return TimeGrep(big, text); }; };
  const bench::Ratios no_match = bench::AlternatePairs([&] { return TextSearch(big, absent, false); }, grep_of(absent));
  const bench::Ratios one_percent = bench::AlternatePairs([&] { return TextSearch(big, rare, true); }, grep_of(rare));
  const bench::Ratios last_group = bench::AlternatePairs([&] { return AreaSearch(big, "919"); }, grep_of(absent));
  const bench::Ratios first_group =
      bench::AlternatePairs([&] { return AreaSearch(big, "201"); }, [&] { return AreaSearch(big, "919"); });

  bench::PrintReportedRow("in-process door, whole-list search, no match / grep -ciF", no_match);
  bench::PrintReportedRow("in-process door, whole-list search, 1% shown / grep -ciF", one_percent);
  bench::PrintReportedRow("in-process door, area code of the last group / grep -ciF", last_group);
  bench::PrintReportedRow("  of the first group (the scan stops) / of the last", first_group);
  bench::PrintPeakMemoryRow("peak memory of a text search, 10,000 then 1,000,000 records (KB)", small_peak, big_peak,
                            "flat (< 1 MB more)", big_peak - small_peak < 1024);

  const Board huge(10'000'000);
  const std::string unlisted = bench::kAbsentArea, rare_state = bench::kRareState;
  const bench::Ratios area_floor = bench::AlternatePairs([&] { return UnlistedAreaSearch(huge, unlisted); }, [&] {
    return bench::SecondsOf([&] {
      if (bench::CountAreaCode(huge.list_path, bench::kAbsentArea) != 0) std::abort();
    });
  });
  const bench::Ratios area_grep = bench::AlternatePairs([&] { return UnlistedAreaSearch(huge, unlisted); },
                                                        [&] { return TimeGrep(huge, unlisted, true); });
  const bench::Ratios state_grep = bench::AlternatePairs([&] { return StateSearch(huge, rare_state, bench::kRareStateArea); },
                                                         [&] { return TimeGrep(huge, rare_state, true); });
  const bench::Ratios text_floor = bench::AlternatePairs(
      [&] { return TextSearch(huge, absent, false); }, [&] { return bench::SecondsOf([&] { bench::ReadBlocks(huge.list_path); }); });
  bench::PrintRatioRow("area-code search, 10M records, no match / its floor", area_floor, 1.2);
  bench::PrintReportedRow("  the same / grep -cF", area_grep);
  bench::PrintRatioRow("state search, 10M records, 1% shown / grep -cF", state_grep, 0.45);
  bench::PrintRatioRow("text search, 10M records, no match / its read floor", text_floor, 1.2);
  return 0;
}
