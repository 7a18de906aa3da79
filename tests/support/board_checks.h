// Readers for what doors leave in the shared files: the event log's lines, the
// records of a user database, and whether a file is still locked.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vinta::testing {

// A text file cut at its CR LF line ends; a last piece without one is kept as a
// line of its own, and `whole` tells whether the text ended in CR LF.
struct TextLines {
  std::vector<std::string> lines;
  bool whole = true;
};
TextLines SplitLines(std::string_view text);

// The three text lines of one caller-added listing.
using ListingLines = std::array<std::string, 3>;

// The records of a user database: a hyphen line first, then every record as three
// lines and a closing hyphen line. problem names the first line that breaks this
// ("" when none does); the records before it are returned.
std::vector<ListingLines> ListingRecords(std::string_view database, std::string& problem);

// One line of the event log of the fixed-width kinds (carrier lost, download,
// listing added), taken apart at its fixed positions.
struct LogEntry {
  std::string name;   // the caller's name, its padding removed
  std::string event;  // the event words and value: " Downloaded USBBS.LST   "
  bool well_formed = false;  // 77 characters with the time stamp in its place
};
LogEntry ParseLogLine(const std::string& line);

// True when an exclusive lock on the file (a native path) is granted at once.
bool ExclusivelyLockable(const std::string& path);

// The text without its ANSI escape sequences (ESC [ ... final letter).
std::string WithoutEscapes(std::string_view text);

}  // namespace vinta::testing
