// How fast a text search scans a big list, beside grep and cat on the same
// data, and whether its memory grows with the list.
//
//   scan_bench [records]        (1,000,000 by default)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "big_list.h"
#include "machine_floors.h"
#include "paired_runs.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "search/list_record.h"
#include "search/list_scan.h"
#include "support/temp_dir.h"
#include "sys/file_helpers.h"

namespace vinta {
namespace {

constexpr int kRecordBytes = session::kListRecordBytes;
// As the door searches for it: the caller's text is taken in capitals.
constexpr const char* kNeedle = bench::kRareText;
constexpr const char* kScanOnly = "--scan-only";
// The lists are named by full paths, so the board directory is never looked at.
constexpr const char* kFullPathsOnly = "/";

// The text search's pass over a list, as the door makes it: blocks of 250
// records read in pieces, those without the text passed over, the others taken
// and tested.
long ScanList(const std::string& dos_name) {
  platform::RealClock clock;
  platform::FileSystem files(
      clock, [](const char*) -> const char* { return nullptr; }, kFullPathsOnly);
  sys::FileHelpers helpers(files);
  sys::OpenedHandle opened = helpers.DosOpen(dos_name, platform::Access::kRead, platform::Share::kDenyWrite);
  if (opened.error != sys::DosError::kNone) return -1;
  auto state = std::make_unique<session::ListScanState>();
  search::ListScan scan(helpers, opened.handle, *state);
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

// The list's pieces read through the door's file layer and nothing done with them:
// the part of a scan that the file system takes.
void ReadPieces(const std::string& path) {
  platform::RealClock clock;
  platform::FileSystem files(
      clock, [](const char*) -> const char* { return nullptr; }, kFullPathsOnly);
  sys::FileHelpers helpers(files);
  std::vector<std::uint8_t> piece(session::kListPieceBytes);
  const sys::OpenedHandle opened = helpers.DosOpen(path, platform::Access::kRead, platform::Share::kDenyWrite);
  if (opened.error != sys::DosError::kNone) return;
  while (helpers.DosReadBlock(opened.handle, piece).end == sys::BlockEnd::kFull) {
  }
  helpers.DosClose(opened.handle);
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

// The peak resident memory of a fresh process that scans the list, in kilobytes.
long PeakKilobytesOfScan(const std::string& list, const std::string& output) {
  rusage usage{};
  if (bench::Run({"/proc/self/exe", kScanOnly, list}, output, &usage) != 0) return -1;
  return usage.ru_maxrss;
}

int Benchmark(long record_count) {
  const bench::BigList big(record_count);
  const bench::BigList small(10000);
  const std::string& records = big.list_path;
  const std::string& lines = big.text_path;
  const long expected = big.RecordsWithRareText();
  const std::string output = big.scratch.Path("out");
  for (const std::string& file : {records, lines, small.list_path}) ReloadIntoCache(file);

  long matches = 0;
  auto scan = [&] { return bench::SecondsOf([&] { matches = ScanList(records); }); };
  auto cat = [&] { return bench::SecondsOf([&] { bench::Run({"cat", lines}, "/dev/null"); }); };
  auto grep = [&] { return bench::SecondsOf([&] { bench::Run({"grep", "-ciF", kNeedle, lines}, output); }); };
  const bench::Ratios over_cat = bench::AlternatePairs(scan, cat);
  const bench::Ratios over_grep = bench::AlternatePairs(scan, grep);
  const bench::Ratios reading =
      bench::AlternatePairs([&] { return bench::SecondsOf([&] { ReadPieces(records); }); }, cat);
  const std::string grep_count = bench::FirstLineOf(output);
  const long small_peak = PeakKilobytesOfScan(small.list_path, output);
  const long big_peak = PeakKilobytesOfScan(records, output);

  const std::string size = bench::Count(record_count) + "-record";
  bench::PrintRatioRow("in-process " + size + " scan / cat", over_cat, 2.0);
  bench::PrintReportedRow(size + " scan / grep -ciF", over_grep);
  bench::PrintReportedRow("  reading its pieces alone / cat", reading);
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
