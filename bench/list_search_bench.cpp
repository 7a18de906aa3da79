// The list searches over a generated list of a million boards, through the whole
// door: a caller in expert mode chooses the list and searches it; output goes to
// the fake line, and the caller answers NS at the first More prompt.
//
//   entire-list text search, text in no record   vs grep -ciF   (target <= 0.5)
//   entire-list text search, text in 1% of them  vs grep -ciF   (target <= 1.0)
//   area-code search for a group at the start and at the end of the list
//   peak memory of the text search over 10,000 and 1,000,000 records (within 1 MB)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/board_lists.h"
#include "support/door_scenario.h"
#include "support/temp_dir.h"

namespace {

using namespace vinta;
using Clock = std::chrono::steady_clock;

constexpr int kRecordsPerChunk = 10'000;

constexpr int kGroupRecords = 100;

// Every 100th board runs a modem shop. The list begins with a group of 201 and
// ends with one of 919; the codes between stand in groups of 1,000.
std::string Record(int n, int count) {
  static const char* kMiddleAreas[] = {"212", "305", "312", "404", "415", "512", "609", "713", "808"};
  const char* area = kMiddleAreas[(n / 1000) % 9];
  if (n < kGroupRecords) area = "201";
  if (n >= count - kGroupRecords) area = "919";
  std::string name = n % 100 == 50 ? "Modem Shop " + std::to_string(n) : "Board " + std::to_string(n);
  return testing::BoardRecord(area, "NJ", name, "2400 PCBoard", n);
}

// Writes the list (and, for grep, the same records as text lines) chunk by chunk,
// so that the benchmark's own memory does not grow with the list.
void WriteLists(const std::string& list_path, const std::string& text_path, int count) {
  std::ofstream list(list_path, std::ios::binary);
  std::ofstream text(text_path, std::ios::binary);
  std::string records, lines;
  for (int n = 0; n < count; ++n) {
    std::string record = Record(n, count);
    records += record;
    lines += record + "\n";
    if ((n + 1) % kRecordsPerChunk == 0 || n + 1 == count) {
      list << records;
      text << lines;
      records.clear();
      lines.clear();
    }
  }
}

struct Board {
  testing::TempDir lists;
  std::string text_path;
  int count;
};

void WriteBoard(Board& board) {
  board.lists.MakeDirectory("LIST");
  board.text_path = board.lists.Path("big.txt");
  WriteLists(board.lists.Path("LIST/BIG.LST"), board.text_path, board.count);
}

// Seconds from the last answer before the search to the search menu after it.
double TimeSearch(const Board& board, const std::vector<std::string>& answers_before,
                  const std::vector<std::string>& search_answers) {
  testing::DoorScenario scenario;
  scenario.WriteFile("VINTA1.DEF", testing::NodeConfigLine(2));
  scenario.WriteFile("BOARD/DORINFO1.DEF",
                     testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "1", 45));
  scenario.WriteFile("VINTA.MEN", "The menu\r\n");
  scenario.WriteFile("VINTA.BBS", testing::CatalogLine("33", "46", "BIG.LST", "The big list"));
  scenario.WriteFile("VINTA.HED", "BIG.LST\r\nTitles\r\n-\r\n");
  std::string list_link = scenario.Path("LIST");
  std::string target = board.lists.Path("LIST");
  if (std::system(("ln -s '" + target + "' '" + list_link + "'").c_str()) != 0) std::abort();
  for (const std::string& answer : answers_before) scenario.CallerTypes(answer + "\r");
  Clock::time_point start, end;
  scenario.Then([&] { start = Clock::now(); });
  for (const std::string& answer : search_answers) scenario.CallerTypes(answer + "\r");
  scenario.Then([&] {
    end = Clock::now();
    scenario.line.TakeSent();
  });
  scenario.CallerTypes("Q\r");
  scenario.CallerTypes("Q\r");
  scenario.Run();
  return std::chrono::duration<double>(end - start).count();
}

double BestOf(int runs, const std::function<double()>& measure) {
  double best = 1e9;
  for (int n = 0; n < runs; ++n) best = std::min(best, measure());
  return best;
}

double TimeGrep(const Board& board, const std::string& text) {
  return BestOf(3, [&] {
    Clock::time_point start = Clock::now();
    // Not to /dev/null: grep then stops at the first match.
    std::string command = "grep -ciF '" + text + "' '" + board.text_path + "' > '" + board.lists.Path("count") + "'";
    if (std::system(command.c_str()) < 0) std::abort();
    return std::chrono::duration<double>(Clock::now() - start).count();
  });
}

double TextSearch(const Board& board, const std::string& text, bool with_output) {
  std::vector<std::string> search = {"E"};
  if (with_output) search.push_back("NS");
  return BestOf(3, [&] { return TimeSearch(board, {"X", "S", "1", "T", text}, search); });
}

double AreaSearch(const Board& board, const std::string& code) {
  return BestOf(3, [&] { return TimeSearch(board, {"X", "S", "1", "A"}, {code, "NS"}); });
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
  Board small{{}, {}, 10'000};
  WriteBoard(small);
  Board big{{}, {}, 1'000'000};
  WriteBoard(big);
  long small_peak = PeakKilobytesOfSearch(small);
  long big_peak = PeakKilobytesOfSearch(big);
  double absent = TextSearch(big, "ZQXJ", false);
  double grep_absent = TimeGrep(big, "ZQXJ");
  double rare = TextSearch(big, "MODEM SHOP", true);
  double grep_rare = TimeGrep(big, "MODEM SHOP");
  double first_group = AreaSearch(big, "201");
  double last_group = AreaSearch(big, "919");

  std::printf("entire list, no match:    %.3f s, grep -ciF %.3f s, ratio %.2f (target <= 0.5)\n", absent,
              grep_absent, absent / grep_absent);
  std::printf("entire list, 1%% matches:  %.3f s, grep -ciF %.3f s, ratio %.2f (target <= 1.0)\n", rare, grep_rare,
              rare / grep_rare);
  std::printf("area code, first group:   %.2f ms (the scan stops after the group)\n", first_group * 1000);
  std::printf("area code, last group:    %.2f ms (the whole list is read)\n", last_group * 1000);
  std::printf("peak memory: %ld KB at 10,000 records, %ld KB at 1,000,000 (growth %ld KB, target < 1024)\n",
              small_peak, big_peak, big_peak - small_peak);
  return 0;
}
