/*
 * Cuts pattern and name at their last dots and walks each pair of halves side by side, so A.TAR.GZ
 * is compared as A.TAR and GZ.
 */
#include "sys/dos_wildcard.h"

#include "machine/ascii_case.h"

namespace vinta::sys {
namespace {

struct NameParts {
  std::string_view base;
  std::string_view extension;
};

NameParts Split(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool PartMatch(std::string_view pattern, std::string_view part) {
  for (std::size_t index = 0; index < pattern.size(); ++index) {
    const char wanted = pattern[index];
    if (wanted == '*') return true;
    if (index >= part.size()) {
      if (wanted != '?') return false;
      continue;
    }
    if (wanted != '?' && !machine::SameLetterNoCase(machine::AsByte(wanted), machine::AsByte(part[index])))
      return false;
  }
  // No * was met, so a part longer than its pattern has characters left over: AB refuses ABC.
  return pattern.size() >= part.size();
}

}  // namespace

bool DosWildcardMatch(std::string_view pattern, std::string_view name) {
  const NameParts wanted = Split(pattern);
  const NameParts parts = Split(name);
  return PartMatch(wanted.base, parts.base) && PartMatch(wanted.extension, parts.extension);
}

bool HasWildcard(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

}  // namespace vinta::sys
