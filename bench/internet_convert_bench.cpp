// Converting a SyncTERM dialing directory of 10,000 boards and a CSV export of as
// many with the command line's --convert, each against cat copying the same file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "machine_floors.h"
#include "paired_runs.h"
#include "support/board_files.h"

namespace {

// Both generated files hold this many boards, so the two ratios compare conversions of equal
// counts.
constexpr int kBoards = 10'000;
const char* const kStates[] = {"TX", "CA", "NY", "ON", "QC", "FL", "WA", "OH"};
// Picked by i % 5, so three boards in five are Telnet: 6,000 of the 10,000, with 2,000 each of SSH
// and RLogin.
const char* const kTypes[] = {"Telnet", "Telnet", "Telnet", "SSH", "RLogin"};

std::string Directory() {
  std::string text;
  char entry[512];
  for (int i = 0; i < kBoards; ++i) {
    // snprintf cuts an entry at 511 characters without an error; the longest here stays well below
    // that, but a longer format needs a larger buffer. Ports run from 23 to 5022 and then repeat:
    // board 5000 has port 23 again.
    std::snprintf(entry, sizeof entry,
                  "[Board number %d]\r\n\tAddress=bbs%d.example.org\r\n\tPort=%d\r\n\tConnectionType=%s\r\n"
                  "\tComment=Town %d, %s\r\n\tUserName=guest\r\n\r\n",
                  i, i, 23 + i % 5000, kTypes[i % 5], i % 700, kStates[i % 8]);
    text += entry;
  }
  return text;
}

// The name and the location each hold a comma inside quotes, so a row splits into the header's
// eight columns only when the quotes are honoured.
std::string Export() {
  std::string text = "bbsName,bbsSysop,TelnetAddress,bbsPort,sshPort,WebAddress,location,software\r\n";
  char row[512];
  for (int i = 0; i < kBoards; ++i) {
    std::snprintf(row, sizeof row,
                  "\"Board, number %d\",Sysop %d,bbs%d.example.org,%d,22,https://bbs%d.example.org,"
                  "\"Town %d, %s\",Mystic\r\n",
                  i, i, i, 23 + i % 5000, i, i % 700, kStates[i % 8]);
    text += row;
  }
  return text;
}

}  // namespace

int main() {
  vinta::testing::BoardFiles board;
  const std::string dir = board.dir.path();
  const std::string directory = board.dir.Write("syncterm.lst", Directory());
  const std::string csv = board.dir.Write("boards.csv", Export());
  const std::string list = dir + "/NET.LST";
  const vinta::bench::Ratios directory_ratios =
      vinta::bench::AgainstCatIntoFile({VINTA_BINARY, "--convert", directory, list}, list, directory, dir);
  // Counted before the CSV run, which writes to the same NET.LST. A record takes 79 bytes, so
  // 790,000 bytes would count as 10,000 records.
  const std::size_t records = board.dir.Read("NET.LST").size() / 79;
  const vinta::bench::Ratios csv_ratios =
      vinta::bench::AgainstCatIntoFile({VINTA_BINARY, "--convert", csv, list}, list, csv, dir);
  std::fprintf(stderr, "directory: %d boards, %zu telnet records written\n", kBoards, records);
  // Both programs start a process, each without a shell; the conversion's own start
  // (about a millisecond) is most of its time at this size.
  const double directory_bytes = static_cast<double>(board.dir.Read("syncterm.lst").size());
  // The rates are figured on the bytes of the input, which cat copies, not on those of the list
  // written.
  const double csv_bytes = static_cast<double>(board.dir.Read("boards.csv").size());
  vinta::bench::PrintRatioRow("--convert of a 10,000-board SyncTERM directory / cat", directory_ratios, 3.0, true,
                              vinta::bench::Rates(directory_bytes, directory_ratios));
  vinta::bench::PrintRatioRow("--convert of a 10,000-board CSV export / cat", csv_ratios, 3.0, true,
                              vinta::bench::Rates(csv_bytes, csv_ratios));
  return 0;
}
