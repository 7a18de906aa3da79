// The lines of a dialing directory in the INI form that SyncTERM and qodem both
// write: "[title]" opens an entry, "key=value" gives one of its values, keys in
// any case, with or without blanks or a tab around them; ";" and "#" start
// comment lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vinta::lists {

enum class IniKind { kBlank, kSection, kKey, kOther };

struct IniLine {
  IniKind kind = IniKind::kBlank;
  std::string_view name;   // a section's title or a key, without blanks around it
  std::string_view value;  // a key's value, without blanks around it
};

// What the line is: blank or a comment, a section, a key with its value (a key
// is not empty), or none of them.
IniLine ReadIniLine(std::string_view line);

// Why the lines are not all blank, comments, sections and keys: the first line
// that is none of them, by its number from 1; empty when there is none.
std::string IniMisfit(const std::vector<std::string_view>& lines);

}  // namespace vinta::lists
