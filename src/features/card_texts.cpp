#include "features/card_texts.h"

#include <algorithm>
#include <utility>

#include "lists/board_columns.h"
#include "lists/board_record.h"

namespace vinta::features {
namespace {

constexpr std::size_t kLabelWidth = 14;

// A field's line: the label in its column, the value after it, control bytes of
// the list made blanks, so that none acts on the caller's terminal.
std::string FieldLine(std::string_view label, std::string_view value) {
  std::string line(label);
  line += ':';
  line.resize(kLabelWidth, ' ');
  std::string shown = value.empty() ? "(not given)" : std::string(value);
  std::replace_if(
      shown.begin(), shown.end(), [](char byte) { return static_cast<unsigned char>(byte) < 32; }, ' ');
  return line + shown;
}

std::string Counted(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "3 of 5 tries answered", when the probe has tried the board.
std::string TriesText(const lists::BoardDetails* details) {
  if (details == nullptr || details->tries == 0) return "";
  return "; " + std::to_string(details->answers) + " of " + Counted(details->tries, "try", "tries") + " answered";
}

std::string RecordField(std::string_view record, int column, std::size_t width) {
  if (record.size() < static_cast<std::size_t>(column) - 1 + width) return "";
  return std::string(lists::Trimmed(record.substr(static_cast<std::size_t>(column) - 1, width)));
}

std::vector<std::string> DetailsLines(const lists::BoardDetails& details) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"Telnet", &details.telnet}, {"SSH", &details.ssh},           {"RLogin", &details.rlogin},
      {"Web", &details.web},       {"Location", &details.location}, {"Software", &details.software},
      {"Sysop", &details.sysop},   {"Comment", &details.comment},   {"First listed", &details.listed}};
  std::vector<std::string> lines = {FieldLine("Name", details.name)};
  for (const auto& [label, value] : fields) lines.push_back(FieldLine(label, *value));
  return lines;
}

std::vector<std::string> RecordLines(std::string_view record) {
  return {FieldLine("Name", RecordField(record, lists::kNameColumn, lists::kNameWidth)),
          FieldLine("Address", RecordField(record, lists::kAddressColumn, lists::kAddressWidth)),
          FieldLine("Location", RecordField(record, lists::kLocationColumn, lists::kLocationWidth)),
          FieldLine("State", RecordField(record, lists::kStateColumn, 2)),
          FieldLine("Software", RecordField(record, lists::kSoftwareColumn, lists::kSoftwareWidth))};
}

}  // namespace

std::string ProbeStatusText(char mark, const lists::BoardDetails* details) {
  const lists::BoardDetails unknown;
  const lists::BoardDetails& known = details == nullptr ? unknown : *details;
  if (mark == lists::kAnsweredMark)
    return (known.answered.empty() ? std::string("answered when last tried") : "answered on " + known.answered) +
           TriesText(details);
  if (mark == lists::kSilentMark) {
    // Details written before they kept the silence's start know only the last try.
    const std::string silence =
        known.silent_since.empty() ? std::string("no answer when last tried") : "no answer since " + known.silent_since;
    const std::string last = known.answered.empty() ? "" : " (last answered " + known.answered + ")";
    return silence + last + TriesText(details);
  }
  return "not tried yet";
}

std::vector<std::string> CardLines(std::string_view record, const lists::BoardDetails* details, std::string_view lack) {
  std::vector<std::string> lines = details != nullptr ? DetailsLines(*details) : RecordLines(record);
  const char mark = record.size() >= lists::kRecordBytes ? record[lists::kStatusColumn - 1] : lists::kNotTriedMark;
  lines.push_back(FieldLine("Status", ProbeStatusText(mark, details)));
  if (details == nullptr && !lack.empty()) lines.emplace_back(lack);
  return lines;
}

std::string CardQuestion(bool connects) {
  return connects ? "(O)pen a connection to this board, or [ENTER] to go back " : "Press [ENTER] to go back ";
}

}  // namespace vinta::features
