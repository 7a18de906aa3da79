/*
 * Builds the shell command for a transfer from plain strings, without touching the door or the
 * line. PortDigit and SpeedDigits reduce their input to digits or nothing, and
 * BuildTransferCommand puts the results into the sysop's line.
 */
#include "features/transfer_command.h"

#include <algorithm>

namespace vinta::features {
namespace {

// Defined for negative char values too, unlike std::isdigit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void ReplaceFirst(std::string& text, char mark, const std::string& by) {
  std::size_t at = text.find(mark);
  // Without the mark the text stays as it is; an empty replacement just removes the mark.
  if (at != std::string::npos) text.replace(at, 1, by);
}

}  // namespace

std::string PortDigit(const std::string& com_port) {
  if (com_port.size() < 4 || !IsDigit(com_port[3])) return "";
  return com_port.substr(3, 1);
}

std::string SpeedDigits(const std::string& speed_text) {
  std::size_t first = speed_text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  std::string speed = speed_text.substr(first, speed_text.find_last_not_of(' ') - first + 1);
  // " 2400 " gives "2400", but "2400 N" gives "", as the inner blank is no digit.
  return std::all_of(speed.begin(), speed.end(), IsDigit) ? speed : "";
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // The quote is closed, an escaped ' added and the quote opened again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string BuildTransferCommand(const std::string& command_line, const std::string& port_digit,
                                 const std::string& speed, const std::string& path) {
  std::string command = command_line;
  ReplaceFirst(command, '#', port_digit);
  ReplaceFirst(command, '$', speed);
  // The path is added after both replacements, so a # or $ in a file name is never taken for a
  // mark.
  return command + " " + ShellQuoted(path);
}

}  // namespace vinta::features
