/*
 * Builds the text of two kinds of drop file: each function lists its lines in order, with the
 * caller's fields at fixed places, and Joined cuts the list to the wanted count and adds the line
 * ends. Order is all that gives a line its meaning, so an entry added or removed in the middle
 * shifts all that follow.
 */
#include "support/numbered_drop_files.h"

#include <vector>

namespace vinta::testing {
namespace {

// Stops at line_count or at the end of the list, whichever comes first; a count of zero or less
// gives an empty text.
std::string Joined(const std::vector<std::string>& lines, int line_count, const std::string& line_end) {
  std::string text;
  for (int i = 0; i < line_count && i < static_cast<int>(lines.size()); ++i) text += lines[i] + line_end;
  return text;
}

}  // namespace

std::string DoorSysFile(const DoorSysCaller& caller, int line_count, const std::string& line_end) {
  // Lines 1-31 as every variant has them; the 36-, 52- and 55-line files add what
  // later boards knew of the caller.
  std::vector<std::string> lines = {
      caller.port,  caller.speed,   "8",    "1",          "Y",    "Y",        "Y",          "Y",
      "Y",          caller.name,    "CITY, ST", "609-555-1212", "609-555-1212", "SECRET", "100", "12",
      "12-24-2026", "2700",         caller.minutes, caller.graphics, "24", "N", "1,2,3", "7",
      "12-31-2026", "5",            "Z",    "0",          "0",    "0",        "999"};
  while (static_cast<int>(lines.size()) < line_count) lines.push_back("0");
  // A count of 52 has been padded with 21 lines of "0" after the 31 listed; a count of 10 ends
  // just after the name.
  return Joined(lines, line_count, line_end);
}

// No padding here: a count above 11 still gives 11 lines. The node comes last, so a count of 10
// leaves out just that.
std::string Door32SysFile(const Door32Caller& caller, int line_count, const std::string& line_end) {
  const std::vector<std::string> lines = {caller.comm_type, caller.handle,  caller.speed,  "Mystic 1.12",
                                          "42",             caller.real_name, "jdoe",      "100",
                                          caller.minutes,   caller.emulation, caller.node};
  return Joined(lines, line_count, line_end);
}

}  // namespace vinta::testing
