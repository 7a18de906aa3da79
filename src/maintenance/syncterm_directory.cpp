/*
 * Reads a directory in INI form into a list of boards, with a count of the entries that are not
 * telnet and a list of those whose address was refused. A section's keys are gathered first and
 * judged only when the next header or the end of the text closes it, so their order within the
 * section does not matter. The gathered values are views into the text, which must stay alive
 * throughout.
 */
#include "maintenance/syncterm_directory.h"

#include <optional>

#include "machine/ascii_case.h"

namespace vinta::maintenance {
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

// One section as read so far.
struct Section {
  InternetBoard board;
  std::string_view address;
  std::string_view port;
  std::string_view type;
  bool open = false;
};

void TakeKey(std::string_view line, Section& section) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view key = Trimmed(line.substr(0, equals));
  const std::string_view value = Trimmed(line.substr(equals + 1));
  if (SameNoCase(key, "Address")) section.address = value;
  if (SameNoCase(key, "Port")) section.port = value;
  if (SameNoCase(key, "ConnectionType")) section.type = value;
  // Both keys fill the same field, so the later one in the section wins.
  if (SameNoCase(key, "Comment") || SameNoCase(key, "Location")) section.board.location = value;
  if (SameNoCase(key, "Software")) section.board.software = value;
}

void EndSection(Section& section, BoardReading& reading) {
  if (!section.open) return;
  section.open = false;
  // A section without a ConnectionType is taken as telnet; only a different type that is actually
  // given is counted and skipped.
  if (!section.type.empty() && !SameNoCase(section.type, "Telnet")) {
    ++reading.not_telnet;
    return;
  }
  const std::string problem = TakeAddress(section.address, section.port, section.board);
  if (problem.empty()) {
    reading.boards.push_back(section.board);
  } else {
    reading.problems.push_back({section.board.line, "[" + section.board.name + "]: " + problem});
  }
}

}  // namespace

// The first line that is neither blank nor a comment decides: a section header means yes, anything
// else no.
bool LooksLikeSynctermDirectory(std::string_view text) {
  for (std::string_view line : TextLines(text)) {
    line = Trimmed(line);
    if (!IsComment(line)) return SectionName(line).has_value();
  }
  return false;
}

BoardReading ReadSynctermDirectory(std::string_view text) {
  BoardReading reading;
  Section section;
  int number = 0;
  for (std::string_view line : TextLines(text)) {
    ++number;
    line = Trimmed(line);
    if (IsComment(line)) continue;
    if (const std::optional<std::string_view> name = SectionName(line)) {
      // A header closes the section before it; ahead of the first header none is open, and the
      // call does nothing.
      EndSection(section, reading);
      section = Section{};
      section.board.name = *name;
      section.board.line = number;
      section.open = true;
    } else if (section.open) {
      TakeKey(line, section);
    }
  }
  // No header follows the last section, so it would be lost without this call.
  EndSection(section, reading);
  return reading;
}

}  // namespace vinta::maintenance
