#include "lists/syncterm_directory.h"

#include <optional>

#include "lists/ini_lines.h"
#include "machine/ascii_case.h"

namespace vinta::lists {
namespace {

using machine::SameTextNoCase;

void TakeKey(const IniLine& key, SynctermSection& section) {
  if (SameTextNoCase(key.name, "Address")) section.address = key.value;
  if (SameTextNoCase(key.name, "Port")) section.port = key.value;
  if (SameTextNoCase(key.name, "ConnectionType")) section.type = key.value;
  if (SameTextNoCase(key.name, "Comment")) section.comment = key.value;
  if (SameTextNoCase(key.name, "Location")) {
    section.board.location = key.value;
    section.location_given = true;
  }
  if (SameTextNoCase(key.name, "SSHAddress")) section.ssh_address = key.value;
  if (SameTextNoCase(key.name, "RLoginAddress")) section.rlogin_address = key.value;
  if (SameTextNoCase(key.name, "Software")) section.board.software = key.value;
  if (SameTextNoCase(key.name, "Sysop")) section.board.sysop = key.value;
  if (SameTextNoCase(key.name, "Web") || SameTextNoCase(key.name, "Website")) section.board.web = key.value;
}

// The service of a connection type, none for a type that is no service of an
// internet board (Raw, Shell, Modem, Serial ...). No type at all is telnet: a
// directory written by hand seldom names one.
std::optional<Service> ServiceOf(std::string_view type) {
  if (type.empty() || SameTextNoCase(type, "Telnet")) return Service::kTelnet;
  if (SameTextNoCase(type, "SSH")) return Service::kSsh;
  if (SameTextNoCase(type, "RLogin")) return Service::kRlogin;
  return std::nullopt;
}

// The section's Address as its connection type's service, then the addresses of
// the board's other services; why not, when one cannot be used.
std::string TakeServices(Service service, SynctermSection& section) {
  std::string problem = TakeAddress(section.address, section.port, section.board, service);
  if (problem.empty() && !section.ssh_address.empty())
    problem = TakeAddress(section.ssh_address, "", section.board, Service::kSsh);
  if (problem.empty() && !section.rlogin_address.empty())
    problem = TakeAddress(section.rlogin_address, "", section.board, Service::kRlogin);
  return problem;
}

}  // namespace

std::string WhyNotSynctermDirectory(const std::vector<std::string_view>& lines) {
  if (std::string misfit = IniMisfit(lines); !misfit.empty()) return misfit;
  bool in_entry = false;
  bool any_section = false;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const IniLine line = ReadIniLine(lines[at]);
    if (line.kind == IniKind::kSection) {
      any_section = true;
      in_entry = SameTextNoCase(line.name, "entry");
    } else if (line.kind == IniKind::kKey && in_entry && SameTextNoCase(line.name, "method")) {
      return "line " + std::to_string(at + 1) + " gives an [entry] the method= of a qodem phone book";
    }
  }
  return any_section ? "" : "no [section]";
}

void SynctermReader::Line(std::string_view text, std::int64_t number) {
  const IniLine line = ReadIniLine(text);
  if (line.kind == IniKind::kSection) {
    EndSection();
    section_ = defaults_;
    section_.board.name = line.name;
    section_.board.line = number;
    section_.open = true;
    sections_begun_ = true;
  } else if (line.kind == IniKind::kKey) {
    if (section_.open) {
      TakeKey(line, section_);
    } else if (!sections_begun_) {
      TakeKey(line, defaults_);
    }
  }
}

void SynctermReader::LongLine(std::string_view start, std::int64_t number) {
  // A section's name ends the section before it, a key its own section; the keys
  // after either are nobody's.
  if (Trimmed(start).starts_with('[')) {
    EndSection();
    sections_begun_ = true;
  }
  section_ = SynctermSection{};
  sink_.Problem(LongLineProblem(number));
}

void SynctermReader::End() { EndSection(); }

void SynctermReader::EndSection() {
  if (!section_.open) return;
  section_.open = false;
  const std::optional<Service> service = ServiceOf(section_.type);
  if (!service) {
    sink_.NotTelnet();
    return;
  }
  // The directories keep the town in the comment: it is the location, unless a
  // Location key gives that and the comment is a comment.
  if (section_.location_given) {
    section_.board.comment = section_.comment;
  } else {
    section_.board.location = section_.comment;
  }
  const std::string problem = TakeServices(*service, section_);
  if (problem.empty()) {
    sink_.Board(section_.board);
  } else {
    sink_.Problem({section_.board.line, "[" + section_.board.name + "]: " + problem});
  }
}

}  // namespace vinta::lists
