// The list searches through the real door on a pty, as a caller sees them: from the
// Enter that starts a search to its summary on the caller's screen, the caller
// answering NS at the first More prompt. Each is timed against the machine doing
// the least the search must: cat reading the same list (to /dev/null, in its large
// blocks), or grep counting what the search shows in the same records as lines.
//
//   the entire-list text search for a text in no record, at 1M and 10M records / cat
//   the area-code search for a code in no record, at 10M (it reads the whole list) / cat
//   the state search for the state of 1% of the records, at 10M, all of them shown / grep -cF
//   the entire-list text search for a text in 1% of the records, at 1M, shown / grep -ciF
//   the door's peak memory after searches of 10,000 records and of 10M
#include <cstdio>
#include <cstdlib>
#include <string>

#include "big_list.h"
#include "door_caller.h"
#include "machine_floors.h"
#include "paired_runs.h"

namespace {

using namespace vinta;
using bench::Clock;
using bench::SecondsSince;

constexpr const char* kMore = "More [Y]es,(N)o,(NS)? ";

class SearchingCaller {
 public:
  explicit SearchingCaller(const bench::BigList& list)
      : door_(bench::DoorSetting{.catalog_line = testing::CatalogLine("33", "46", "BIG.LST", "The big list"),
                                 .header = "BIG.LST\r\nTitles\r\n-\r\n",
                                 .list_directory = list.directory + "/LIST"}) {
    door_.caller().Type("1");
  }

  // Seconds from the Enter that starts a whole-list search for text to its summary.
  double EntireList(const std::string& text, bool shown) {
    door_.Answer("or (Q)uit? ", "T");
    door_.Answer("to quit)? ", text);
    return Timed("E", shown, "in entire list ]");
  }
  // The same for the area-code search for code, whose boards are in no record.
  double UnlistedArea(const std::string& code) {
    door_.Answer("or (Q)uit? ", "A");
    return Timed(code, false, "[ No boards listed in area code " + code + " ]");
  }
  // The same for the state search, every board of the state shown; shown keeps what came.
  double State(const std::string& state, std::string* shown = nullptr) {
    door_.Answer("or (Q)uit? ", "S");
    if (shown != nullptr) door_.caller().StartRecording();
    const double seconds = Timed(state, true, "[ End of list for boards in " + state + " ]");
    if (shown != nullptr) *shown = door_.caller().StopRecording();
    return seconds;
  }
  long PeakKilobytes() const { return door_.PeakKilobytes(); }

 private:
  // Types the answer at the search's last question and waits for the summary.
  double Timed(const std::string& answer, bool shown, const std::string& summary) {
    door_.caller().AwaitMarker("to quit)? ");
    const Clock::time_point start = Clock::now();
    door_.caller().Type(answer);
    if (shown) door_.Answer(kMore, "NS");
    door_.caller().AwaitMarker(summary);
    return SecondsSince(start);
  }

  bench::DoorCaller door_;
};

double Grep(const bench::BigList& list, const char* options, const std::string& text) {
  // Not to /dev/null: grep then stops at the first match.
  return bench::SecondsOfRun({"grep", options, text, list.text_path}, list.scratch.Path("count"));
}

std::string Size(const bench::BigList& list) {
  return list.count >= 1'000'000 ? std::to_string(list.count / 1'000'000) + "M" : bench::Count(list.count);
}

void TextSearchRows(const bench::BigList& list) {
  SearchingCaller caller(list);
  const double bytes = static_cast<double>(list.count) * session::kListRecordBytes;
  const bench::Ratios ratios = bench::AlternatePairs([&] { return caller.EntireList(bench::kAbsentText, false); },
                                                     [&] { return bench::CatSeconds(list.list_path); });
  bench::PrintRatioRow("text search, no match, " + Size(list) + " records / cat", ratios, 1.2, true,
                       bench::Rates(bytes, ratios));
}

void BigListRows(const bench::BigList& list) {
  SearchingCaller caller(list);
  const double bytes = static_cast<double>(list.count) * session::kListRecordBytes;
  const bench::Ratios area = bench::AlternatePairs([&] { return caller.UnlistedArea(bench::kAbsentArea); },
                                                   [&] { return bench::CatSeconds(list.list_path); });
  bench::PrintRatioRow("area-code search, no match, " + Size(list) + " records / cat", area, 1.1, true,
                       bench::Rates(bytes, area));

  std::string shown;
  caller.State(bench::kRareState, &shown);
  long records = 0;
  // Each shown record's number, after the name's blanks.
  const std::string number = std::string("  ") + bench::kRareStateArea + "-";
  for (std::size_t at = shown.find(number); at != std::string::npos; at = shown.find(number, at + 1)) ++records;
  std::fprintf(stderr, "  the state search showed %ld boards of %s (%zu bytes)\n", records, bench::kRareState,
               shown.size());
  if (records != list.RecordsOfState(bench::kRareState)) {
    std::fprintf(stderr, "door_search_bench: the list holds %ld of them\n", list.RecordsOfState(bench::kRareState));
    std::exit(1);
  }
  const bench::Ratios state_ratios = bench::AlternatePairs([&] { return caller.State(bench::kRareState); },
                                                           [&] { return Grep(list, "-cF", bench::kRareState); });
  bench::PrintRatioRow("state search, 1% shown, " + Size(list) + " records, through a pty / grep -cF", state_ratios,
                       1.0, true, bench::Rates(bytes, state_ratios));
}

}  // namespace

int main() {
  const bench::BigList small(10'000);
  long small_peak = 0;
  {
    SearchingCaller caller(small);
    caller.EntireList(bench::kAbsentText, false);
    small_peak = caller.PeakKilobytes();
  }
  const bench::BigList million(1'000'000);
  TextSearchRows(million);
  {
    SearchingCaller caller(million);
    const double bytes = static_cast<double>(million.count) * session::kListRecordBytes;
    const bench::Ratios ratios = bench::AlternatePairs([&] { return caller.EntireList(bench::kRareText, true); },
                                                       [&] { return Grep(million, "-ciF", bench::kRareText); });
    bench::PrintReportedRow("  text search, 1% shown, 1M records, through a pty / grep -ciF", ratios,
                            bench::Rates(bytes, ratios));
  }
  const bench::BigList huge(10'000'000);
  TextSearchRows(huge);
  BigListRows(huge);
  long huge_peak = 0;
  {
    SearchingCaller caller(huge);
    caller.EntireList(bench::kAbsentText, false);
    caller.State(bench::kRareState);
    huge_peak = caller.PeakKilobytes();
  }
  // Flat: within a quarter of a megabyte whatever the list's size, and within a
  // megabyte of 4 MB in all.
  bench::PrintPeakMemoryRow("peak memory of the door, searches of 10,000 then 10M records (KB)", small_peak, huge_peak,
                            "flat (about 4 MB)", small_peak > 0 && huge_peak <= small_peak + 256 && huge_peak <= 5120);
  return 0;
}
