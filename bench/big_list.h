// The big searchable list of the search benchmarks: records of the tests' layout
// (area code at column 33, state at 46), and beside it the same records as text
// lines for grep.
#pragma once

#include <fstream>
#include <string>

#include "support/board_lists.h"
#include "support/temp_dir.h"

namespace vinta::bench {

// The text in every 100th record, and one in none.
inline constexpr const char* kRareText = "MODEM SHOP";
inline constexpr const char* kAbsentText = "ZQXJ";

// A list of count records in LIST/BIG.LST of its own directory.
struct BigList {
  explicit BigList(int count);
  testing::TempDir directory;
  std::string list_path;  // the 79-byte records
  std::string text_path;  // the same, one line each
  int count;
};

namespace big_list_detail {

constexpr int kRecordsPerChunk = 10'000;
constexpr int kGroupRecords = 100;

// Every 100th board runs a modem shop. The list begins with a group of 201 and
// ends with one of 919; the codes between stand in groups of 1,000.
inline std::string Record(int n, int count) {
  static const char* kMiddleAreas[] = {"212", "305", "312", "404", "415", "512", "609", "713", "808"};
  const char* area = kMiddleAreas[(n / 1000) % 9];
  if (n < kGroupRecords) area = "201";
  if (n >= count - kGroupRecords) area = "919";
  std::string name = n % 100 == 50 ? "Modem Shop " + std::to_string(n) : "Board " + std::to_string(n);
  return testing::BoardRecord(area, "NJ", name, "2400 PCBoard", n);
}

}  // namespace big_list_detail

// Written chunk by chunk, so that the benchmark's own memory does not grow with the list.
inline BigList::BigList(int count) : count(count) {
  directory.MakeDirectory("LIST");
  list_path = directory.Path("LIST/BIG.LST");
  text_path = directory.Path("big.txt");
  std::ofstream list(list_path, std::ios::binary);
  std::ofstream text(text_path, std::ios::binary);
  std::string records, lines;
  for (int n = 0; n < count; ++n) {
    std::string record = big_list_detail::Record(n, count);
    records += record;
    lines += record + "\n";
    if ((n + 1) % big_list_detail::kRecordsPerChunk == 0 || n + 1 == count) {
      list << records;
      text << lines;
      records.clear();
      lines.clear();
    }
  }
}

}  // namespace vinta::bench
