/*
 * Reads a user database of internet boards in one pass over its lines, keeping track of the kind
 * of block it stands in. An address line opens a board's block, a name line fills it in, and the
 * next rule, address line or end of the text closes it, when the board is either taken or noted as
 * a problem. Until then the block holds its address as a view into the text.
 */
#include "maintenance/internet_database.h"

#include <string>

#include "features/listing_record.h"

namespace vinta::maintenance {
namespace {

using features::kAddressLabel;
using features::kCityLabel;
using features::kNameLabel;
using features::kSoftwareLabel;

bool IsRule(std::string_view line) { return Trimmed(line) == features::kListingRule; }

// The field after a label: up to the next label on the line, or to its end.
std::string_view FieldAfter(std::string_view line, std::string_view label, std::string_view next_label) {
  line.remove_prefix(label.size());
  return Trimmed(line.substr(0, line.find(next_label)));
}

std::string_view FieldFrom(std::string_view line, std::string_view label) {
  const std::size_t at = line.find(label);
  return at == std::string_view::npos ? std::string_view() : Trimmed(line.substr(at + label.size()));
}

// Where the reading stands: between blocks, in an internet board's block, or in
// a block of another layout.
enum class Place { kBetween, kBoard, kOther };

// One board's block as read so far.
struct Block {
  InternetBoard board;
  std::string_view address;
};

void EndBlock(Block& block, BoardReading& reading) {
  // The name is checked first, so a block with neither a name nor a usable address gives one
  // problem, not two.
  if (block.board.name.empty()) {
    reading.problems.push_back({block.board.line, "no board name"});
    return;
  }
  const std::string problem = TakeAddress(block.address, "", block.board);
  if (problem.empty()) {
    reading.boards.push_back(std::move(block.board));
  } else {
    reading.problems.push_back({block.board.line, block.board.name + ": " + problem});
  }
}

Block OpenBlock(std::string_view line, int number) {
  Block block;
  block.board.line = number;
  block.address = FieldAfter(line, kAddressLabel, kCityLabel);
  const std::string_view city = FieldFrom(line, kCityLabel);
  if (city != features::kNoCity) block.board.location = city;
  return block;
}

void TakeNameLine(std::string_view line, Block& block) {
  block.board.name = FieldAfter(line, kNameLabel, kSoftwareLabel);
  block.board.software = FieldFrom(line, kSoftwareLabel);
}

}  // namespace

bool LooksLikeInternetDatabase(std::string_view text) {
  const std::vector<std::string_view> lines = TextLines(text);
  std::size_t at = 0;
  while (at < lines.size() && Trimmed(lines[at]).empty()) ++at;
  return at + 1 < lines.size() && IsRule(lines[at]) && lines[at + 1].starts_with(kAddressLabel);
}

BoardReading ReadInternetDatabase(std::string_view text) {
  BoardReading reading;
  Block block;
  Place place = Place::kBetween;
  int number = 0;
  for (std::string_view line : TextLines(text)) {
    ++number;
    // An open board is closed before its successor is opened, so an address line starts a new
    // block even without a rule before it.
    if (IsRule(line) || line.starts_with(kAddressLabel)) {
      if (place == Place::kBoard) EndBlock(block, reading);
      place = Place::kBetween;
    }
    if (line.starts_with(kAddressLabel)) {
      block = OpenBlock(line, number);
      place = Place::kBoard;
    } else if (place == Place::kBoard && line.starts_with(kNameLabel)) {
      TakeNameLine(line, block);
    } else if (place == Place::kBetween && !IsRule(line) && !Trimmed(line).empty()) {
      // Only the first filled line of a foreign block gets here: kOther passes over the rest until
      // a rule or an address line, so a block of three lines counts once.
      ++reading.not_telnet;
      place = Place::kOther;
    }
  }
  // Without this, the last board would be lost in a text that ends without a closing rule.
  if (place == Place::kBoard) EndBlock(block, reading);
  return reading;
}

}  // namespace vinta::maintenance
