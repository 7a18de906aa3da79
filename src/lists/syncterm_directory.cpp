#include "lists/syncterm_directory.h"

#include <optional>

#include "machine/ascii_case.h"

namespace vinta::lists {
namespace {

bool SameNoCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t at = 0; at < left.size(); ++at)
    if (!machine::SameLetterNoCase(static_cast<unsigned char>(left[at]), static_cast<unsigned char>(right[at])))
      return false;
  return true;
}

bool IsComment(std::string_view line) { return line.empty() || line.front() == ';' || line.front() == '#'; }

std::optional<std::string_view> SectionName(std::string_view line) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return Trimmed(line.substr(1, line.size() - 2));
}

void TakeKey(std::string_view line, SynctermSection& section) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = Trimmed(line.substr(0, equals));
  const std::string_view value = Trimmed(line.substr(equals + 1));
  if (SameNoCase(key, "Address")) section.address = value;
  if (SameNoCase(key, "Port")) section.port = value;
  if (SameNoCase(key, "ConnectionType")) section.type = value;
  if (SameNoCase(key, "Comment") || SameNoCase(key, "Location")) section.board.location = value;
  if (SameNoCase(key, "Software")) section.board.software = value;
}

}  // namespace

bool LooksLikeSynctermDirectory(std::string_view text) {
  for (std::string_view line : TextLines(text)) {
    line = Trimmed(line);
    if (!IsComment(line)) return SectionName(line).has_value();
  }
  return false;
}

void SynctermReader::Line(std::string_view line, std::int64_t number) {
  line = Trimmed(line);
  if (IsComment(line)) return;
  if (const std::optional<std::string_view> name = SectionName(line)) {
    EndSection();
    section_ = SynctermSection{};
    section_.board.name = *name;
    section_.board.line = number;
    section_.open = true;
  } else if (section_.open) {
    TakeKey(line, section_);
  }
}

void SynctermReader::LongLine(std::string_view start, std::int64_t number) {
  // A section's name ends the section before it, a key its own section; the keys
  // after either are nobody's.
  if (Trimmed(start).starts_with('[')) EndSection();
  section_ = SynctermSection{};
  sink_.Problem(LongLineProblem(number));
}

void SynctermReader::End() { EndSection(); }

void SynctermReader::EndSection() {
  if (!section_.open) return;
  section_.open = false;
  if (!section_.type.empty() && !SameNoCase(section_.type, "Telnet")) {
    sink_.NotTelnet();
    return;
  }
  const std::string problem = TakeAddress(section_.address, section_.port, section_.board);
  if (problem.empty()) {
    sink_.Board(section_.board);
  } else {
    sink_.Problem({section_.board.line, "[" + section_.board.name + "]: " + problem});
  }
}

}  // namespace vinta::lists
