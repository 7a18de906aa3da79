/*
 * Tells a user database by its opening lines and turns its blocks into boards. The reader gets the
 * lines in file order and remembers its place: an address line opens a block, a name line fills
 * it, and the next rule, the next address line or End() closes it. What a block holds reaches the
 * sink at that close. The labels and the rule are those that the listing record is written with,
 * so both sides must change together.
 */
#include "lists/internet_database.h"

#include <string>

#include "lists/listing_record.h"

namespace vinta::lists {
namespace {

// Blanks around the hyphens do not matter, but their number does: 77 or 79 hyphens are no rule.
bool IsRule(std::string_view line) { return Trimmed(line) == kListingRule; }

// The field after a label: up to the next label on the line, or to its end.
std::string_view FieldAfter(std::string_view line, std::string_view label, std::string_view next_label) {
  // The callers have checked that the line starts with the label; a shorter line would make
  // remove_prefix undefined.
  line.remove_prefix(label.size());
  return Trimmed(line.substr(0, line.find(next_label)));
}

std::string_view FieldFrom(std::string_view line, std::string_view label) {
  const std::size_t at = line.find(label);
  return at == std::string_view::npos ? std::string_view() : Trimmed(line.substr(at + label.size()));
}

DatabaseBlock OpenBlock(std::string_view line, std::int64_t number) {
  DatabaseBlock block;
  block.board.line = number;
  block.address = FieldAfter(line, kAddressLabel, kCityLabel);
  const std::string_view city = FieldFrom(line, kCityLabel);
  if (city != kNoCity) block.board.location = city;
  return block;
}

void TakeNameLine(std::string_view line, DatabaseBlock& block) {
  block.board.name = FieldAfter(line, kNameLabel, kSoftwareLabel);
  block.board.software = FieldFrom(line, kSoftwareLabel);
}

}  // namespace

std::string WhyNotInternetDatabase(const std::vector<std::string_view>& lines) {
  std::size_t at = 0;
  while (at < lines.size() && Trimmed(lines[at]).empty()) ++at;
  if (at == lines.size()) return "no line of hyphens";
  if (!IsRule(lines[at])) return "line " + std::to_string(at + 1) + ", the first, is no line of hyphens";
  if (at + 1 == lines.size() || !lines[at + 1].starts_with(kAddressLabel))
    return "line " + std::to_string(at + 2) + " is no \"" + std::string(Trimmed(kAddressLabel)) + "\" line";
  return "";
}

void DatabaseReader::Line(std::string_view line, std::int64_t number) {
  if (IsRule(line) || line.starts_with(kAddressLabel)) {
    // An open block is closed before the place is reset, so a block with no rule after it is still
    // reported when the next address line comes.
    if (place_ == Place::kBoard) EndBlock();
    place_ = Place::kBetween;
  }
  if (line.starts_with(kAddressLabel)) {
    block_ = OpenBlock(line, number);
    place_ = Place::kBoard;
  } else if (place_ == Place::kBoard && line.starts_with(kNameLabel)) {
    TakeNameLine(line, block_);
  } else if (place_ == Place::kBetween && !IsRule(line) && !Trimmed(line).empty()) {
    // The block is counted at its first line with text; kOther then keeps its other lines from
    // being counted again.
    sink_.NotTelnet();
    place_ = Place::kOther;
  }
}

void DatabaseReader::LongLine(std::string_view start, std::int64_t number) {
  // An address line ends the block before it, any other line its own block; the
  // lines up to the next rule are nobody's.
  if (place_ == Place::kBoard && start.starts_with(kAddressLabel)) EndBlock();
  // Leaving kBoard without EndBlock() drops what was read of the block, so it yields the problem
  // below and no board.
  place_ = Place::kOther;
  sink_.Problem(LongLineProblem(number));
}

void DatabaseReader::End() {
  if (place_ == Place::kBoard) EndBlock();
}

void DatabaseReader::EndBlock() {
  if (block_.board.name.empty()) {
    sink_.Problem({block_.board.line, "no board name"});
    return;
  }
  // The port text is empty because a port stands within the address itself, as in
  // "bbs.example.com:2323".
  const std::string problem = TakeAddress(block_.address, "", block_.board);
  if (problem.empty()) {
    sink_.Board(block_.board);
  } else {
    sink_.Problem({block_.board.line, block_.board.name + ": " + problem});
  }
}

}  // namespace vinta::lists
