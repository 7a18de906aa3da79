/*
 * Takes apart what the door wrote so that tests can compare it: listing databases, log lines and
 * coloured text, plus a probe for file locks. Malformed input is reported in the result, by a
 * flag, a problem text or an entry left unfilled, so the test decides what it means.
 */
#include "support/board_checks.h"

#include <cctype>

#include "platform/clock.h"
#include "platform/file_system.h"

namespace vinta::testing {
namespace {

const std::string kRule(78, '-');

// " (MM-DD-YYYY) (HH:MM)" with digits where the pattern has 9.
bool IsTimeStamp(std::string_view text) {
  constexpr std::string_view kPattern = " (99-99-9999) (99:99)";
  if (text.size() != kPattern.size()) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    bool digit = std::isdigit(static_cast<unsigned char>(text[at])) != 0;
    if (kPattern[at] == '9' ? !digit : text[at] != kPattern[at]) return false;
  }
  return true;
}

}  // namespace

// "a\r\nb" gives the lines "a" and "b" with whole set to false, since the last one has no line
// end. Empty text gives no lines.
TextLines SplitLines(std::string_view text) {
  TextLines result;
  while (!text.empty()) {
    std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      result.lines.emplace_back(text);
      result.whole = false;
      break;
    }
    result.lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return result;
}

std::vector<ListingLines> ListingRecords(std::string_view database, std::string& problem) {
  problem.clear();
  TextLines text = SplitLines(database);
  std::vector<ListingLines> records;
  if (!text.whole) problem = "the file does not end with a line end";
  const std::vector<std::string>& lines = text.lines;
  if (lines.empty() || lines[0] != kRule) {
    problem = "line 1 is not a hyphen line";
    return records;
  }
  // After the first rule each record takes four lines, phone, name, comment and a rule, so two
  // records make 9 lines. The records before a broken one are still returned.
  for (std::size_t at = 1; at < lines.size(); at += 4) {
    if (at + 3 >= lines.size() || lines[at + 3] != kRule || lines[at].rfind("  Phone: ", 0) != 0 ||
        lines[at + 1].rfind("   Name: ", 0) != 0 || lines[at + 2].rfind("Comment: ", 0) != 0) {
      problem = "the record at line " + std::to_string(at + 1) + " is not whole";
      return records;
    }
    records.push_back({lines[at], lines[at + 1], lines[at + 2]});
  }
  return records;
}

LogEntry ParseLogLine(const std::string& line) {
  LogEntry entry;
  // 32 columns of name, 24 of event and 21 of time stamp make 77. Another length returns the entry
  // unfilled.
  if (line.size() != 77) return entry;
  entry.name = line.substr(0, 32);
  entry.name.erase(entry.name.find_last_not_of(' ') + 1);
  entry.event = line.substr(32, 24);
  entry.well_formed = IsTimeStamp(std::string_view(line).substr(56));
  return entry;
}

bool ExclusivelyLockable(const std::string& path) {
  platform::RealClock clock;
  // The path is a full one: the board directory is never looked at.
  platform::FileSystem files(clock, [](const char*) -> const char* { return nullptr; }, "/");
  // No retries, so that a file someone else holds gives its answer without a wait.
  files.SetShareRetry(0, 0);
  platform::OpenResult opened = files.Open(path, platform::Access::kReadWrite, platform::Share::kDenyAll);
  // A missing file also ends here, so false does not prove that someone holds a lock.
  if (!opened.ok()) return false;
  files.Close(opened.descriptor);
  return true;
}

std::string WithoutEscapes(std::string_view text) {
  std::string plain;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\x1b' && at + 1 < text.size() && text[at + 1] == '[') {
      // Steps over the escape and the bracket; the loop below stops on the closing letter, which
      // the for statement then skips. A sequence without a letter swallows the rest of the text.
      at += 2;
      while (at < text.size() && !std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
      continue;
    }
    plain += text[at];
  }
  return plain;
}

}  // namespace vinta::testing
