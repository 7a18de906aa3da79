// A user database of internet boards: the listings that callers add through [A]dd
// to a database that VINTA.USR marks telnet:, each a block between lines of
// hyphens,
//
//   ------------------------------------------------------------------------------
//    Telnet: bbs.example.com:2323            City,St: Austin, TX
//      Name: The Night Owl                  Software: Mystic
//   Comment: Open all night
//   ------------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/internet_board.h"

namespace vinta::lists {

// Why the lines are no user database of internet boards: the first line that is
// not blank must be a line of hyphens, the next an address line; empty when they
// are one.
std::string WhyNotInternetDatabase(const std::vector<std::string_view>& lines);

// One board's block as read so far.
struct DatabaseBlock {
  InternetBoard board;
  std::string address;
};

// The boards of the database, each at the line of its address. A block of another
// layout (a phone board's) is counted as not telnet; one whose address cannot be
// used, or that names no board, is a problem at its line; one with a line too
// long to read is left out at that line. A city that was not given is no location.
class DatabaseReader : public BoardReader {
 public:
  explicit DatabaseReader(BoardSink& sink) : sink_(sink) {}
  void Line(std::string_view line, std::int64_t number) override;
  void LongLine(std::string_view start, std::int64_t number) override;
  void End() override;

 private:
  // Where the reading stands: between blocks, in an internet board's block, or in
  // a block of another layout.
  enum class Place { kBetween, kBoard, kOther };
  void EndBlock();

  BoardSink& sink_;
  DatabaseBlock block_;
  Place place_ = Place::kBetween;
};

}  // namespace vinta::lists
