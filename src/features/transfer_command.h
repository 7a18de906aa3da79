// The command line of an external transfer program: the sysop's line from the
// protocol file with the port digit, the connect speed and the file put in.
#pragma once

#include <string>

namespace vinta::features {

// The fourth character of the configured port name when it is a digit ("COM2"
// gives "2"), else nothing.
std::string PortDigit(const std::string& com_port);

// The connect speed as the drop file gave it when, blanks aside, it is all digits;
// else nothing, so that no text from the drop file reaches the shell.
std::string SpeedDigits(const std::string& speed_text);

// Text as one single-quoted shell word: each ' becomes '\''.
std::string ShellQuoted(const std::string& text);

// The sysop's command line with its first "#" replaced by the port digit and its
// first "$" by the speed, then a blank and the file's path as one shell word.
std::string BuildTransferCommand(const std::string& command_line, const std::string& port_digit,
                                 const std::string& speed, const std::string& path);

}  // namespace vinta::features
