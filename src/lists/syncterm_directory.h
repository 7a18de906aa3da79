// A SyncTERM dialing directory (syncterm.lst): an INI file (lists/ini_lines.h) of
// one section a board, after the keys of the whole directory, if any:
//
//   ScreenMode=80x25
//   [Board name]
//       Address=bbs.example.com:2323
//       Port=23
//       ConnectionType=Telnet
//       Comment=Austin, TX
//
// lines ending in CR LF or LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lists/internet_board.h"

namespace vinta::lists {

// Why the lines are no SyncTERM directory: a line that is neither a section nor
// a key, no section at all, or a method= key in an [entry], which only a qodem
// phone book has; empty when they are one.
std::string WhyNotSynctermDirectory(const std::vector<std::string_view>& lines);

// One section as read so far.
struct SynctermSection {
  InternetBoard board;
  std::string address;
  std::string port;
  std::string type;
  std::string comment;
  std::string ssh_address;     // SSHAddress: a board's SSH beside the service of its type
  std::string rlogin_address;  // RLoginAddress: its RLogin so
  bool location_given = false;
  bool open = false;
};

// The boards of the directory: the sections whose ConnectionType is Telnet, SSH
// or RLogin, or that give none (telnet). A key before the first section is the
// directory's: as SyncTERM reads it, it stands in every section that does not
// give its own. Comment is the board's location, or its comment when the section
// has a Location key (even an empty one); Location, Software, Sysop and Web (or
// Website) keys, which some directories add, are read too, and SSHAddress and
// RLoginAddress, which the export adds for a board's other services. A section of another connection
// type (Raw, Shell ...) is counted as not telnet; one without an Address, or with a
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
  SynctermSection defaults_;  // the directory's own keys, before its first section
  SynctermSection section_;
  bool sections_begun_ = false;
};

}  // namespace vinta::lists
