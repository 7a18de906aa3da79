/*
 * Tells a qodem phone book by its section titles and reads its entries. A section line closes the
 * entry before it and starts the next, and keys fill the one that is open. An entry is judged when
 * it closes, since its keys may come in any order, and it then gives the sink a board, a
 * not-telnet count or a problem.
 */
#include "lists/qodem_phonebook.h"

#include <optional>

#include "lists/ini_lines.h"
#include "machine/ascii_case.h"

namespace vinta::lists {
namespace {

using machine::SameTextNoCase;

constexpr std::string_view kEntryTitle = "entry";

// Key names match in any case, a repeated key replaces the earlier value, and other keys are
// ignored.
void TakeKey(const IniLine& key, QodemEntry& entry) {
  if (SameTextNoCase(key.name, "name")) entry.board.name = key.value;
  if (SameTextNoCase(key.name, "address")) entry.address = key.value;
  if (SameTextNoCase(key.name, "port")) entry.port = key.value;
  if (SameTextNoCase(key.name, "method")) entry.method = key.value;
  if (SameTextNoCase(key.name, "notes")) entry.board.comment = key.value;
}

// qodem's methods of the internet boards' services; its others (SHELL, SERIAL ...) are none.
std::optional<Service> ServiceOf(std::string_view method) {
  if (SameTextNoCase(method, "TELNET")) return Service::kTelnet;
  if (SameTextNoCase(method, "SSH")) return Service::kSsh;
  if (SameTextNoCase(method, "RLOGIN")) return Service::kRlogin;
  return std::nullopt;
}

std::string LineText(std::size_t index) { return "line " + std::to_string(index + 1); }

}  // namespace

std::string WhyNotQodemPhonebook(const std::vector<std::string_view>& lines) {
  if (std::string misfit = IniMisfit(lines); !misfit.empty()) return misfit;
  bool any_entry = false;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const IniLine line = ReadIniLine(lines[at]);
    // One section of another title is enough to refuse the text as a phone book.
    if (line.kind == IniKind::kSection && !SameTextNoCase(line.name, kEntryTitle))
      return LineText(at) + " opens [" + std::string(line.name) + "], not an [entry]";
    if (line.kind == IniKind::kKey && !any_entry) return LineText(at) + " is a key before the first [entry]";
    // A section that gets this far is an [entry], as the check above has returned for others.
    any_entry = any_entry || line.kind == IniKind::kSection;
  }
  return any_entry ? "" : "no [entry]";
}

void QodemReader::Line(std::string_view text, std::int64_t number) {
  const IniLine line = ReadIniLine(text);
  if (line.kind == IniKind::kSection) {
    EndEntry();
    entry_ = QodemEntry{};
    entry_.board.line = number;
    // The form is told from the start of the file alone, so another title may still turn up later.
    // Its section is a problem, and its keys are passed over until the next [entry].
    entry_.open = SameTextNoCase(line.name, kEntryTitle);
    if (!entry_.open) sink_.Problem({number, "[" + std::string(line.name) + "] is not an [entry]"});
  } else if (line.kind == IniKind::kKey && entry_.open) {
    TakeKey(line, entry_);
  }
}

void QodemReader::LongLine(std::string_view start, std::int64_t number) {
  // As in a SyncTERM directory: a section's title ends the entry before it, a key
  // its own entry.
  if (Trimmed(start).starts_with('[')) EndEntry();
  entry_ = QodemEntry{};
  sink_.Problem(LongLineProblem(number));
}

void QodemReader::End() { EndEntry(); }

void QodemReader::EndEntry() {
  if (!entry_.open) return;
  // Cleared first, so that a second call for the same entry reports nothing.
  entry_.open = false;
  // A reference, not a copy: TakeAddress fills entry_.board below, and the board given to the sink
  // must carry that address.
  const InternetBoard& board = entry_.board;
  const std::optional<Service> service = ServiceOf(entry_.method);
  // The method is judged before the name: an entry without one is a problem, while one with a
  // method such as SHELL counts as not telnet even when it has no name.
  if (entry_.method.empty()) {
    sink_.Problem({board.line, (board.name.empty() ? "[entry]" : board.name) + ": no method"});
  } else if (!service) {
    sink_.NotTelnet();
  } else if (board.name.empty()) {
    sink_.Problem({board.line, "no board name"});
  } else if (const std::string problem = TakeAddress(entry_.address, entry_.port, entry_.board, *service);
             !problem.empty()) {
    sink_.Problem({board.line, board.name + ": " + problem});
  } else {
    sink_.Board(board);
  }
}

}  // namespace vinta::lists
