// The big searchable lists of the benchmarks: records of the tests' layout (area
// code at column 33, state at 46) that mix area codes, their states and board
// names as a real list does, and beside them the same records as text lines for
// grep. A list is made once in build/bench/lists and used again by later runs: one
// of ten million records takes 1.6 GB and a minute to write.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "session/list_scan_state.h"
#include "support/board_lists.h"
#include "support/temp_dir.h"

namespace vinta::bench {

// The text in every 100th record, and one in none.
inline constexpr const char* kRareText = "MODEM SHOP";
inline constexpr const char* kAbsentText = "ZQXJ";
// The area codes of the first and the last group, one in no record, and the
// state of one group in a hundred (1% of the records).
inline constexpr const char* kFirstArea = "201";
inline constexpr const char* kLastArea = "919";
inline constexpr const char* kAbsentArea = "907";
inline constexpr const char* kRareState = "VT";
inline constexpr const char* kRareStateArea = "802";

// A list of count records in LIST/BIG.LST of its directory.
struct BigList {
  explicit BigList(long count);
  std::string directory;  // holds LIST/BIG.LST and big.txt
  std::string list_path;  // the 79-byte records
  std::string text_path;  // the same, one line each
  long count;
  testing::TempDir scratch;  // for what the peers write
  // The records whose state is state.
  long RecordsOfState(const std::string& state) const;
  // The records that hold kRareText: every 100th, from the 51st.
  long RecordsWithRareText() const { return (count + 49) / 100; }
};

// The first line of a file (a count that a peer wrote, say); empty when there is none.
inline std::string FirstLineOf(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

namespace big_list_detail {

constexpr long kRecordsPerChunk = 10'000;
constexpr long kEdgeGroupRecords = 100;
constexpr long kGroupRecords = 1'000;
// Bumped whenever Record changes, so that a list kept from before is made again.
constexpr const char* kGeneration = "mixed-2";

struct Area {
  const char* code;
  const char* state;
};
// The codes between the first group and the last, in the order their groups come
// round; the rare state's code comes in one group of a hundred.
constexpr Area kMiddleAreas[] = {{"212", "NY"}, {"301", "MD"}, {"312", "IL"}, {"404", "GA"}, {"415", "CA"},
                                 {"503", "OR"}, {"609", "NJ"}, {"617", "MA"}, {"713", "TX"}, {"718", "NY"},
                                 {"808", "HI"}, {"818", "CA"}, {"908", "NJ"}};
constexpr Area kRareArea = {kRareStateArea, kRareState};
constexpr long kRareGroupEvery = 100;

constexpr const char* kFirstWords[] = {"Silicon", "Midnight", "Blue",     "Copper",   "Phantom", "Lunar",  "Iron",
                                       "Crystal", "Rusty",    "Velvet",   "Electric", "Quiet",   "Amber",  "Northern",
                                       "Hidden",  "Atomic",   "Prairie",  "Harbor",   "Neon",    "Granite"};
constexpr const char* kSecondWords[] = {"Swamp",    "Express", "Lighthouse", "Modem",   "Attic",    "Station", "Castle",
                                        "Garage",   "Oasis",   "Junction",   "Frontier", "Outpost", "Library", "Tavern",
                                        "Workshop", "Lagoon",  "Circuit",    "Carnival", "Orchard", "Terminal"};
constexpr const char* kSuffixes[] = {"BBS", "Board", "Online", "Exchange", "Connection"};
constexpr const char* kRests[] = {"1200  PCBoard", "2400  RBBS-PC  $", "2400  Wildcat!", "9600  QuickBBS M",
                                  "9600  Opus     V",  "14.4  WWIV     PS", "2400  TBBS     W"};

template <typename T, std::size_t N>
constexpr std::size_t CountOf(const T (&)[N]) {
  return N;
}

// Spreads n over the words, the same for every run.
inline std::uint32_t Mixed(long n) {
  std::uint32_t x = static_cast<std::uint32_t>(n) * 2654435761u;
  return x ^ (x >> 15);
}

// The list begins with a group of the first code and ends with one of the last;
// the codes between stand in groups of 1,000.
inline Area AreaOf(long n, long count) {
  if (n < kEdgeGroupRecords) return {kFirstArea, "NJ"};
  if (n >= count - kEdgeGroupRecords) return {kLastArea, "NC"};
  const long group = n / kGroupRecords;
  if (group % kRareGroupEvery == kRareGroupEvery / 2) return kRareArea;
  return kMiddleAreas[group % static_cast<long>(CountOf(kMiddleAreas))];
}

// Every 100th board runs a modem shop; the others have names of three words.
inline std::string Record(long n, long count) {
  const Area area = AreaOf(n, count);
  const std::uint32_t mixed = Mixed(n);
  std::string name = n % 100 == 50 ? "Modem Shop " + std::to_string(n)
                                   : std::string(kFirstWords[mixed % CountOf(kFirstWords)]) + " " +
                                         kSecondWords[(mixed >> 8) % CountOf(kSecondWords)] + " " +
                                         kSuffixes[(mixed >> 16) % CountOf(kSuffixes)];
  return testing::BoardRecord(area.code, area.state, name, kRests[(mixed >> 24) % CountOf(kRests)],
                              static_cast<int>(n % 10000));
}

inline bool IsFile(const std::string& path, long long size) {
  struct stat found {};
  return stat(path.c_str(), &found) == 0 && S_ISREG(found.st_mode) && found.st_size == size;
}

// build/bench/lists, beside the benchmark programs.
inline std::string ListsDirectory() {
  char program[4096];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) std::abort();
  std::string path(program, static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/')) + "/lists";
}

inline void MakeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

// Written chunk by chunk, so that the benchmark's own memory does not grow with the list.
inline void WriteList(const BigList& list) {
  std::ofstream records(list.list_path, std::ios::binary);
  std::ofstream lines(list.text_path, std::ios::binary);
  std::string record_chunk, line_chunk;
  for (long n = 0; n < list.count; ++n) {
    const std::string record = Record(n, list.count);
    record_chunk += record;
    line_chunk += record + "\n";
    if ((n + 1) % kRecordsPerChunk == 0 || n + 1 == list.count) {
      records << record_chunk;
      lines << line_chunk;
      record_chunk.clear();
      line_chunk.clear();
    }
  }
  if (!records.flush() || !lines.flush()) {
    std::fprintf(stderr, "big list: cannot write %s\n", list.directory.c_str());
    std::exit(1);
  }
}

}  // namespace big_list_detail

inline BigList::BigList(long count)
    : directory(big_list_detail::ListsDirectory() + "/" + std::to_string(count)),
      list_path(directory + "/LIST/BIG.LST"),
      text_path(directory + "/big.txt"),
      count(count) {
  using namespace big_list_detail;
  const std::string made = directory + "/made";
  const long long bytes = count * static_cast<long long>(session::kListRecordBytes);
  if (FirstLineOf(made) == kGeneration && IsFile(list_path, bytes) && IsFile(text_path, bytes + count)) return;
  for (const std::string& path : {ListsDirectory(), directory, directory + "/LIST"}) MakeDirectory(path);
  std::fprintf(stderr, "big list: writing %ld records in %s\n", count, directory.c_str());
  std::remove(made.c_str());
  WriteList(*this);
  std::ofstream(made) << kGeneration << "\n";
}

inline long BigList::RecordsOfState(const std::string& state) const {
  long records = 0;
  for (long n = 0; n < count; ++n) records += state == big_list_detail::AreaOf(n, count).state;
  return records;
}

}  // namespace vinta::bench
