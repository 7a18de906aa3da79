// How fast a text search scans a big list, beside grep and cat on the same
// data, and whether its memory grows with the list.
//
//   scan_bench [records]        (1,000,000 by default)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "paired_runs.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "search/list_record.h"
#include "search/list_scan.h"
#include "support/temp_dir.h"
#include "sys/file_helpers.h"

extern char** environ;

namespace vinta {
namespace {

constexpr int kRecordBytes = session::kListRecordBytes;
constexpr const char* kNeedle = "vintage";
constexpr const char* kScanOnly = "--scan-only";
// The lists are named by full paths, so the board directory is never looked at.
constexpr const char* kFullPathsOnly = "/";

// A list record: a board name, a phone number and a state, padded to 79 bytes;
// about one in a hundred names holds the word that the search looks for.
std::string MakeRecord(std::mt19937& random, bool with_needle) {
  static const char* const kWords[] = {"Night", "Owl",   "Pirate", "Cove",  "Data",  "Stream",
                                       "Byte",  "Haven", "Retro",  "Modem", "Castle", "Link"};
  std::string name;
  for (int word = 0; word < 3; ++word) name += std::string(kWords[random() % 12]) + " ";
  if (with_needle) name.insert(random() % name.size(), "VinTage ");
  char record[160];
  std::snprintf(record, sizeof record, "%-40.40s %03u-%03u-%04u %2s 2400 %-17.17s", name.c_str(),
                static_cast<unsigned>(200 + random() % 800), static_cast<unsigned>(random() % 1000),
                static_cast<unsigned>(random() % 10000), "NJ", "Sysop Name");
  return std::string(record, kRecordBytes);
}

// Writes the list as 79-byte records and, beside it, as text lines for grep;
// returns the number of records that hold the needle.
long WriteLists(const std::string& records_path, const std::string& lines_path, long count) {
  std::mt19937 random(1993);
  std::ofstream records(records_path, std::ios::binary);
  std::ofstream lines(lines_path, std::ios::binary);
  long with_needle = 0;
  for (long index = 0; index < count; ++index) {
    const bool needle = random() % 100 == 0;
    with_needle += needle;
    const std::string record = MakeRecord(random, needle);
    records << record;
    lines << record << '\n';
  }
  return with_needle;
}

// The text search's pass over a list, as the door makes it: blocks of 250
// records, those without the text passed over, the others taken and tested.
long ScanList(const std::string& dos_name) {
  platform::RealClock clock;
  platform::FileSystem files(clock, [](const char*) -> const char* { return nullptr; }, kFullPathsOnly);
  sys::FileHelpers helpers(files);
  std::int16_t handle = 0;
  std::int16_t error = 0;
  helpers.DosOpen(dos_name, 0, 2, handle, error);
  if (error != 0) return -1;
  auto state = std::make_unique<session::ListScanState>();
  search::ListScan scan(helpers, handle, *state);
  scan.Prepare();
  long matches = 0;
  for (;;) {
    scan.PassRecordsWithout(kNeedle);
    const search::ScanResult result = scan.Next();
    if (result == search::ScanResult::kReadError) return -1;
    if (result == search::ScanResult::kEnd) return matches;
    matches += search::HoldsText(kNeedle, state->Record);
  }
}

// The blocks of the list read and nothing done with them: the part of a scan
// that the file system takes.
void ReadBlocks(const std::string& dos_name) {
  platform::RealClock clock;
  platform::FileSystem files(clock, [](const char*) -> const char* { return nullptr; }, kFullPathsOnly);
  sys::FileHelpers helpers(files);
  std::vector<std::uint8_t> list_block(sys::kListBlockBytes);
  std::int16_t handle = 0;
  std::int16_t error = 0;
  helpers.DosOpen(dos_name, 0, 2, handle, error);
  std::int16_t bytes_read = 0;
  std::int16_t status = 0;
  while (error == 0 && status == 0) {
    helpers.DosReadBlock(handle, list_block.data(), sys::kListBlockBytes, bytes_read, status);
  }
  helpers.DosClose(handle);
}

// Puts the file in the page cache as a list that has been read before sits
// there, rather than as the pages its writing left behind: written back, dropped
// and read again (the kernel keeps read-ahead pages in larger pieces).
void ReloadIntoCache(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY);
  if (descriptor < 0) return;
  fdatasync(descriptor);
  posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
  std::vector<char> buffer(1 << 16);
  while (read(descriptor, buffer.data(), buffer.size()) > 0) {
  }
  close(descriptor);
}

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a program with its output into a file, waits for it; its rusage in usage.
int Run(std::vector<std::string> arguments, const std::string& output, rusage* usage = nullptr) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage ignored;
  wait4(child, &status, 0, usage != nullptr ? usage : &ignored);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::string text;
  std::getline(in, text);
  return text;
}

// The peak resident memory of a fresh process that scans the list, in kilobytes.
long PeakKilobytesOfScan(const std::string& list, const std::string& output) {
  rusage usage{};
  if (Run({"/proc/self/exe", kScanOnly, list}, output, &usage) != 0) return -1;
  return usage.ru_maxrss;
}

int Benchmark(long record_count) {
  testing::TempDir directory;
  const std::string records = directory.Path("BIG.LST");
  const std::string lines = directory.Path("big.txt");
  const std::string small = directory.Path("SMALL.LST");
  const long expected = WriteLists(records, lines, record_count);
  WriteLists(small, directory.Path("small.txt"), 10000);
  const std::string output = directory.Path("out");
  for (const std::string& file : {records, lines, small}) ReloadIntoCache(file);

  long matches = 0;
  auto scan = [&] { return SecondsOf([&] { matches = ScanList(records); }); };
  auto cat = [&] { return SecondsOf([&] { Run({"cat", lines}, "/dev/null"); }); };
  auto grep = [&] { return SecondsOf([&] { Run({"grep", "-ciF", kNeedle, lines}, output); }); };
  const bench::Ratios over_cat = bench::AlternatePairs(scan, cat);
  const bench::Ratios over_grep = bench::AlternatePairs(scan, grep);
  const bench::Ratios reading = bench::AlternatePairs([&] { return SecondsOf([&] { ReadBlocks(records); }); }, cat);
  const std::string grep_count = Slurp(output);
  const long small_peak = PeakKilobytesOfScan(small, output);
  const long big_peak = PeakKilobytesOfScan(records, output);

  const std::string size = bench::Count(record_count) + "-record";
  bench::PrintRatioRow(size + " scan / cat", over_cat, 2.0);
  bench::PrintReportedRow(size + " scan / grep -ciF", over_grep);
  bench::PrintReportedRow("reading its blocks alone / cat", reading);
  bench::PrintPeakMemoryRow("peak memory of a scan, 10,000 then " + bench::Count(record_count) + " records (KB)",
                            small_peak, big_peak, "flat", big_peak > 0 && big_peak <= small_peak + 256);
  std::fprintf(stderr, "list: %ld records of %d bytes (%.1f MB), %ld hold \"%s\"; matches: scan %ld, grep %s\n",
               record_count, kRecordBytes, record_count * kRecordBytes / 1e6, expected, kNeedle, matches,
               grep_count.c_str());
  const bool counts_agree = matches == expected && grep_count == std::to_string(expected);
  if (!counts_agree) std::fprintf(stderr, "COUNTS DISAGREE\n");
  return counts_agree ? 0 : 1;
}

}  // namespace
}  // namespace vinta

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == vinta::kScanOnly) {
    return vinta::ScanList(argv[2]) >= 0 ? 0 : 1;
  }
  const long records = argc > 1 ? std::atol(argv[1]) : 1000000;
  return vinta::Benchmark(records);
}
