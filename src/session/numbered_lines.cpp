/*
 * Reads the first lines of a numbered drop file and turns single lines into numbers and names.
 * Both number readers go through WholeValue, which refuses anything but digits with an optional
 * sign; they differ over a value out of range, which WideCount holds at the limit and WholeNumber
 * rejects.
 */
#include "session/numbered_lines.h"

#include <algorithm>
#include <limits>

#include "machine/number_value.h"
#include "session/jump.h"
#include "session/text_file.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

// The value of a line that holds a whole number and nothing else.
double WholeValue(const std::string& line, Site site) {
  std::string text = sys::Trimmed(line);
  std::size_t digits_from = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // A leading sign is left out of the digit check, and the length test refuses an empty line or a
  // sign alone.
  bool whole = text.size() > digits_from && std::all_of(text.begin() + static_cast<long>(digits_from), text.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; });
  if (!whole) throw Failure{error::kTypeMismatch, site};
  return machine::NumberValue(text);
}

template <typename Integer>
Integer HeldInRange(double value) {
  double low = std::numeric_limits<Integer>::min();
  double high = std::numeric_limits<Integer>::max();
  // Clamping comes before the cast, which is undefined for a double out of range: for 16 bits,
  // 70000 becomes 32767.
  return static_cast<Integer>(std::clamp(value, low, high));
}

}  // namespace

std::vector<std::string> ReadNumberedLines(platform::FileSystem& files, const std::string& path, std::size_t needed,
                                           std::size_t wanted, Site site) {
  TextFile file(files, path, site, platform::Share::kDenyWrite);
  std::vector<std::string> lines;
  while (lines.size() < needed) lines.push_back(file.ReadLine(site));
  while (lines.size() < wanted && !file.AtEnd()) lines.push_back(file.ReadLine(site));
  return lines;
}

std::int16_t WideCount(const std::string& line, Site site) { return HeldInRange<std::int16_t>(WholeValue(line, site)); }

std::int32_t WholeNumber(const std::string& line, Site site) {
  double value = WholeValue(line, site);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw Failure{error::kOverflow, site};
  return static_cast<std::int32_t>(value);
}

void TakeCallerName(DoorSession& session, const std::string& full_name) {
  std::string name = sys::Trimmed(full_name);
  // The first blank divides the names: "Mary Ann Lee" gives Mary and Ann Lee. With no blank,
  // substr takes the whole text as the first name.
  std::size_t blank = name.find(' ');
  session.CallerFirstName = name.substr(0, blank);
  session.CallerLastName = blank == std::string::npos ? "" : name.substr(blank + 1);
}

}  // namespace vinta::session
