// Converting a raw list of a million lines (about 80 MB) into a searchable list with
// the door's conversion, against the same filter written for mawk and against cat
// copying the raw list: the conversion should beat mawk at least 5 times over and
// take at most one and a half times as long as the copy.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "maintenance/list_converter.h"
#include "paired_runs.h"
#include "support/board_files.h"

namespace {

constexpr int kLines = 1'000'000;
constexpr int kAreaColumn = 22;

// Listings with codes in and out of 201-919, a title and a heading now and then,
// each line 78 characters and CR LF.
std::string RawList() {
  std::string raw;
  raw.reserve(static_cast<std::size_t>(kLines) * 80);
  char line[96];
  for (int i = 0; i < kLines; ++i) {
    if (i % 50 == 0) {
      std::snprintf(line, sizeof line, "%-78s\r\n", "                 THE BIG LIST OF BOARDS - PAGE HEADING");
    } else {
      int code = 150 + (i * 37) % 850;
      std::snprintf(line, sizeof line, "Board number %-7d %03d-555-%04d  Somewhere, ST  2400 HST  24 hours %-8d\r\n",
                    i, code, i % 10000, i);
    }
    raw += line;
  }
  return raw;
}

template <typename Work>
double SecondsOf(Work work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "convert_bench: \"%s\" failed\n", command.c_str());
    std::exit(1);
  }
}

}  // namespace

int main() {
  vinta::testing::BoardFiles board;
  const std::string raw_path = board.dir.Write("RAW.TXT", RawList());
  const std::string dir = board.dir.path();
  const std::string awk_script =
      "{ sub(/\\r$/, \"\"); code = substr($0, " + std::to_string(kAreaColumn) +
      ", 3) + 0; if (code >= 201 && code <= 919) printf \"%-79.79s\", $0 }";
  board.dir.Write("convert.awk", awk_script);

  std::int64_t records = 0;
  // Each run writes a new file: freeing the last run's blocks is no part of its time.
  auto fresh = [&dir](const char* name) { std::filesystem::remove(dir + "/" + name); };
  auto door = [&] {
    fresh("BBS.LST");
    return SecondsOf([&] {
      records = vinta::maintenance::ConvertListFile(board.files, "C:\\RAW.TXT", kAreaColumn, "C:\\BBS.LST", {});
    });
  };
  auto awk = [&] {
    fresh("AWK.LST");
    return SecondsOf([&] { Shell("mawk -f '" + dir + "/convert.awk' '" + raw_path + "' > '" + dir + "/AWK.LST'"); });
  };
  auto cat = [&] {
    fresh("CAT.TXT");
    return SecondsOf([&] { Shell("cat '" + raw_path + "' > '" + dir + "/CAT.TXT'"); });
  };
  const vinta::bench::Ratios over_cat = vinta::bench::AlternatePairs(door, cat);
  const vinta::bench::Ratios mawk_over_door = vinta::bench::AlternatePairs(awk, door, 5);

  if (board.dir.Read("BBS.LST") != board.dir.Read("AWK.LST")) {
    std::fprintf(stderr, "convert_bench: the door and mawk wrote different lists\n");
    return 1;
  }
  std::fprintf(stderr, "raw list: %d lines, %.1f MB; %lld records written\n", kLines,
               static_cast<double>(board.dir.Read("RAW.TXT").size()) / 1e6, static_cast<long long>(records));
  vinta::bench::PrintRatioRow("conversion of a 1,000,000-line list / cat", over_cat, 1.5);
  vinta::bench::PrintRatioRow("mawk doing the same / conversion", mawk_over_door, 5, false);
  return 0;
}
