// The big searchable lists of the benchmarks: records of the tests' layout (area
// code at column 33, state at 46) as a real list holds them: each area code in one
// group, the groups in the order of their codes and of very different sizes, each
// board with a name, a number, a speed and software of its own; and beside them the
// same records as text lines for grep. A list is made once in build/bench/lists and used again by later runs: one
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
#include <vector>

#include "session/list_scan_state.h"
#include "support/temp_dir.h"

namespace vinta::bench {

// The text in every 100th record, and one in none.
inline constexpr const char* kRareText = "MODEM SHOP";
inline constexpr const char* kAbsentText = "ZQXJ";
// The area codes of the first and the last group, one in no record, and a state
// that one group holds alone, with 1% of the records.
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
// Bumped whenever Record or the groups change, so that a list kept from before is made again.
constexpr const char* kGeneration = "grouped-1";

struct Area {
  const char* code;
  const char* state;
};
// The codes of a list of the early nineties in the order the list keeps them, each
// one group of records (the area-code search stops after its group). kAbsentArea
// (Alaska) is in none.
constexpr Area kAreas[] = {
    {"201", "NJ"}, {"202", "DC"}, {"203", "CT"}, {"205", "AL"}, {"206", "WA"}, {"207", "ME"}, {"208", "ID"},
    {"209", "CA"}, {"212", "NY"}, {"213", "CA"}, {"214", "TX"}, {"215", "PA"}, {"216", "OH"}, {"217", "IL"},
    {"218", "MN"}, {"219", "IN"}, {"301", "MD"}, {"302", "DE"}, {"303", "CO"}, {"304", "WV"}, {"305", "FL"},
    {"307", "WY"}, {"308", "NE"}, {"309", "IL"}, {"312", "IL"}, {"313", "MI"}, {"314", "MO"}, {"315", "NY"},
    {"316", "KS"}, {"317", "IN"}, {"318", "LA"}, {"319", "IA"}, {"401", "RI"}, {"402", "NE"}, {"404", "GA"},
    {"405", "OK"}, {"406", "MT"}, {"407", "FL"}, {"408", "CA"}, {"409", "TX"}, {"412", "PA"}, {"413", "MA"},
    {"414", "WI"}, {"415", "CA"}, {"417", "MO"}, {"419", "OH"}, {"501", "AR"}, {"502", "KY"}, {"503", "OR"},
    {"504", "LA"}, {"505", "NM"}, {"507", "MN"}, {"508", "MA"}, {"509", "WA"}, {"512", "TX"}, {"513", "OH"},
    {"515", "IA"}, {"516", "NY"}, {"517", "MI"}, {"518", "NY"}, {"601", "MS"}, {"602", "AZ"}, {"603", "NH"},
    {"605", "SD"}, {"606", "KY"}, {"607", "NY"}, {"608", "WI"}, {"609", "NJ"}, {"612", "MN"}, {"614", "OH"},
    {"615", "TN"}, {"616", "MI"}, {"617", "MA"}, {"618", "IL"}, {"619", "CA"}, {"701", "ND"}, {"702", "NV"},
    {"703", "VA"}, {"704", "NC"}, {"707", "CA"}, {"708", "IL"}, {"712", "IA"}, {"713", "TX"}, {"714", "CA"},
    {"715", "WI"}, {"716", "NY"}, {"717", "PA"}, {"718", "NY"}, {"719", "CO"}, {"801", "UT"}, {"802", "VT"},
    {"803", "SC"}, {"804", "VA"}, {"805", "CA"}, {"806", "TX"}, {"808", "HI"}, {"812", "IN"}, {"813", "FL"},
    {"814", "PA"}, {"815", "IL"}, {"816", "MO"}, {"817", "TX"}, {"818", "CA"}, {"901", "TN"}, {"904", "FL"},
    {"906", "MI"}, {"908", "NJ"}, {"912", "GA"}, {"913", "KS"}, {"914", "NY"}, {"915", "TX"}, {"916", "CA"},
    {"918", "OK"}, {"919", "NC"}};

constexpr const char* kFirstWords[] = {"Silicon", "Midnight", "Blue",    "Copper",   "Phantom", "Lunar",  "Iron",
                                       "Crystal", "Rusty",    "Velvet",  "Electric", "Quiet",   "Amber",  "Northern",
                                       "Hidden",  "Atomic",   "Prairie", "Harbor",   "Neon",    "Granite"};
constexpr const char* kSecondWords[] = {"Swamp",    "Express", "Lighthouse", "Modem",    "Attic",   "Station", "Castle",
                                        "Garage",   "Oasis",   "Junction",   "Frontier", "Outpost", "Library", "Tavern",
                                        "Workshop", "Lagoon",  "Circuit",    "Carnival", "Orchard", "Terminal"};
constexpr const char* kSuffixes[] = {"BBS", "Board", "Online", "Exchange", "Connection"};
constexpr const char* kRests[] = {"1200  PCBoard",    "2400  RBBS-PC  $",  "2400  Wildcat!",  "9600  QuickBBS M",
                                  "9600  Opus     V", "14.4  WWIV     PS", "2400  TBBS     W"};

template <typename T, std::size_t N>
constexpr std::size_t CountOf(const T (&)[N]) {
  return N;
}

// Spreads n over the words, the same for every run.
inline std::uint32_t Mixed(long n) {
  std::uint32_t x = static_cast<std::uint32_t>(n) * 2654435761u;
  return x ^ (x >> 15);
}

// Where each code's group begins, and where the list ends: the groups are as
// skewed as a real list's (a few cities hold most boards, as by Zipf's law, the
// largest near a fifth of the list), their sizes spread over the codes by a fixed
// shuffle, and the rare state's code holds exactly 1% of the records.
inline std::vector<long> GroupStarts(long count) {
  constexpr std::size_t kGroups = CountOf(kAreas);
  std::vector<double> weights(kGroups);
  double others = 0;
  for (std::size_t group = 0; group < kGroups; ++group) {
    weights[group] = 1.0 / static_cast<double>(1 + (group * 37 + 5) % kGroups);
    if (std::string(kAreas[group].code) != kRareStateArea) others += weights[group];
  }
  double total = 0;
  for (std::size_t group = 0; group < kGroups; ++group) {
    if (std::string(kAreas[group].code) == kRareStateArea) weights[group] = others / 99;
    total += weights[group];
  }
  std::vector<long> starts;
  double before = 0;
  for (double weight : weights) {
    starts.push_back(static_cast<long>(static_cast<double>(count) * before / total));
    before += weight;
  }
  starts.push_back(count);
  return starts;
}

// A board of the group's code: a name of three words (every 100th board runs a
// modem shop), a number of its own, and its speed and software.
inline std::string Record(long n, const Area& area) {
  const std::uint32_t mixed = Mixed(n);
  const std::string name = n % 100 == 50 ? "Modem Shop " + std::to_string(n)
                                         : std::string(kFirstWords[mixed % CountOf(kFirstWords)]) + " " +
                                               kSecondWords[(mixed >> 8) % CountOf(kSecondWords)] + " " +
                                               kSuffixes[(mixed >> 16) % CountOf(kSuffixes)];
  char phone[16];
  std::snprintf(phone, sizeof phone, "%s-%03u-%04u", area.code, 200 + (mixed >> 4) % 800, (mixed >> 12) % 10000);
  std::string record = name.substr(0, 30);
  record.resize(32, ' ');
  record += std::string(phone) + " " + area.state + " " + kRests[(mixed >> 24) % CountOf(kRests)];
  record.resize(session::kListRecordBytes, ' ');
  return record;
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
  const std::vector<long> starts = GroupStarts(list.count);
  std::size_t group = 0;
  for (long n = 0; n < list.count; ++n) {
    while (n >= starts[group + 1]) ++group;
    const std::string record = Record(n, kAreas[group]);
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
  using namespace big_list_detail;
  const std::vector<long> starts = GroupStarts(count);
  long records = 0;
  for (std::size_t group = 0; group < CountOf(kAreas); ++group)
    if (state == kAreas[group].state) records += starts[group + 1] - starts[group];
  return records;
}

}  // namespace vinta::bench
