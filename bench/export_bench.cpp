// --export of an internet list of 10,000 boards in each format, each against cat
// copying the very output that the export wrote.
#include <cstdio>
#include <string>

#include "machine_floors.h"
#include "paired_runs.h"
#include "support/board_files.h"

namespace {

constexpr int kBoards = 10'000;
const char* const kStates[] = {"TX", "CA", "NY", "ON", "QC", "FL", "WA", "OH"};
const char* const kTypes[] = {"Telnet", "Telnet", "Telnet", "SSH", "RLogin"};

std::string Directory() {
  std::string text;
  char entry[512];
  for (int i = 0; i < kBoards; ++i) {
    std::snprintf(entry, sizeof entry,
                  "[Board number %d]\n\tAddress=bbs%d.example.org\n\tPort=%d\n\tConnectionType=%s\n"
                  "\tLocation=Town %d, %s\n\tComment=Open \"nights\" & <weekends>\n\tSoftware=Mystic\n"
                  "\tSysop=Sysop %d\n",
                  i, i, 23 + i % 5000, kTypes[i % 5], i % 700, kStates[i % 8], i);
    text += entry;
  }
  return text;
}

}  // namespace

int main() {
  vinta::testing::BoardFiles board;
  const std::string dir = board.dir.path();
  const std::string directory = board.dir.Write("syncterm.lst", Directory());
  vinta::bench::SecondsOfRun({VINTA_BINARY, "--convert", directory, dir + "/NET.LST"}, "/dev/null");
  std::fprintf(stderr, "list: %zu records\n", board.dir.Read("NET.LST").size() / 79);
  // Both programs start a process, each without a shell; the export's own start and
  // its reading of the list and details are a part of its time that cat does not have.
  for (const char* format : {"syncterm", "csv", "json", "html"}) {
    const std::string output = dir + "/OUT." + format;
    const vinta::bench::Ratios ratios = vinta::bench::AgainstCatIntoFile(
        {VINTA_BINARY, "--export", format, dir + "/NET.LST", output}, output, output, dir);
    const double bytes = static_cast<double>(board.dir.Read(std::string("OUT.") + format).size());
    vinta::bench::PrintRatioRow("--export " + std::string(format) + " of a 10,000-board list / cat of its output",
                                ratios, 3.0, true, vinta::bench::Rates(bytes, ratios));
  }
  return 0;
}
