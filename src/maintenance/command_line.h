// The options a sysop types at a shell, answered before any door or menu runs.
#pragma once

#include <string>
#include <vector>

namespace vinta::maintenance {

// What the command line asks for: nothing more (the door or the menu runs), or
// texts for standard output and standard error, after which the program ends.
struct CommandLineAnswer {
  bool answered = false;
  std::string output;
  std::string error;
};

// --help gives the usage, --version the name and version; any other argument
// that starts with "--" is refused, so no node is ever called so.
CommandLineAnswer AnswerCommandLine(const std::vector<std::string>& arguments);

// The usage text of --help.
std::string UsageText();

}  // namespace vinta::maintenance
