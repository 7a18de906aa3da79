// A SyncTERM dialing directory (syncterm.lst): an INI file of one section a board,
//
//   [Board name]
//       Address=bbs.example.com:2323
//       Port=23
//       ConnectionType=Telnet
//       Comment=Austin, TX
//
// keys in any case, with or without blanks or a tab before them, lines ending in
// CR LF or LF; ";" and "#" start comment lines.
#pragma once

#include <string>
#include <string_view>

#include "lists/internet_board.h"

namespace vinta::lists {

// The first line that is neither blank nor a comment opens a section.
bool LooksLikeSynctermDirectory(std::string_view text);

// One section as read so far.
struct SynctermSection {
  InternetBoard board;
  std::string address;
  std::string port;
  std::string type;
  bool open = false;
};

// The telnet boards of the directory: the sections whose ConnectionType is
// Telnet, or that give none. Comment is the board's location; Location and
// Software keys, which some directories add, are read too. A section of another
// connection type is counted as not telnet; one without an Address, or with a
// port or host that cannot be used, is a problem at its line; one with a line
// too long to read is left out at that line.
class SynctermReader : public BoardReader {
 public:
  explicit SynctermReader(BoardSink& sink) : sink_(sink) {}
  void Line(std::string_view line, std::int64_t number) override;
  void LongLine(std::string_view start, std::int64_t number) override;
  void End() override;

 private:
  void EndSection();

  BoardSink& sink_;
  SynctermSection section_;
};

}  // namespace vinta::lists
