/*
 * Sorts each trimmed line into blank, section, key or other, its name and value being views into
 * the caller's text, and reports the first line that fits no form.
 */
#include "lists/ini_lines.h"

#include "lists/internet_board.h"

namespace vinta::lists {

IniLine ReadIniLine(std::string_view line) {
  line = Trimmed(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return {};
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
    return {IniKind::kSection, Trimmed(line.substr(1, line.size() - 2)), {}};
  const std::size_t equals = line.find('=');
  const std::string_view key = Trimmed(line.substr(0, equals));
  // "Port = 23" gives "Port" and "23", and "a=b=c" the value "b=c", as the first "=" divides. " =
  // x" has an empty key and is other.
  if (equals == std::string_view::npos || key.empty()) return {IniKind::kOther, {}, {}};
  return {IniKind::kKey, key, Trimmed(line.substr(equals + 1))};
}

std::string IniMisfit(const std::vector<std::string_view>& lines) {
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (ReadIniLine(lines[at]).kind == IniKind::kOther)
      return "line " + std::to_string(at + 1) + " is neither a [section] nor a key=value line";
  }
  return "";
}

}  // namespace vinta::lists
