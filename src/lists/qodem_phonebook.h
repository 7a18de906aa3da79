// The phone book of the qodem terminal: an INI file (lists/ini_lines.h) of one
// [entry] section a board, its name a key of its own,
//
//   [entry]
//   name=The Night Owl
//   address=bbs.example.com
//   port=2323
//   method=TELNET
//
// and other keys of the terminal's (its emulation, its user name ...), which say
// nothing of where the board is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lists/internet_board.h"

namespace vinta::lists {

// Why the lines are no qodem phone book: a line that is neither a section nor a
// key, a key before the first section, a section other than [entry], or none at
// all; empty when they are one.
std::string WhyNotQodemPhonebook(const std::vector<std::string_view>& lines);

// One entry as read so far.
struct QodemEntry {
  InternetBoard board;
  std::string address;
  std::string port;
  std::string method;
  bool open = false;
};

// The boards of the phone book: the entries whose method is TELNET, SSH or
// RLOGIN (in any case), with their notes as the comment. An entry of another
// method (SHELL, SERIAL ...) is counted as not telnet; one without a method or a name, or whose address or port cannot
// be used, is a problem at its line, and so is a section other than [entry]; one with a line too long to read is left
// out at that line.
class QodemReader : public BoardReader {
 public:
  explicit QodemReader(BoardSink& sink) : sink_(sink) {}
  void Line(std::string_view line, std::int64_t number) override;
  void LongLine(std::string_view start, std::int64_t number) override;
  void End() override;

 private:
  void EndEntry();

  BoardSink& sink_;
  QodemEntry entry_;
};

}  // namespace vinta::lists
