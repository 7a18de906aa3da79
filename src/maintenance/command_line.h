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

// The command line read.
struct CommandLine {
  CommandLineAnswer answer;  // when answered, nothing else is done
  std::string tail;          // the arguments that are no options, joined by blanks
  bool line_given = false;   // --line VALUE or --line=VALUE, which stands anywhere
  std::string line;          // its value: the caller's line, as VINTA_LINE names one
};

// --help gives the usage, --version the name and version; --line names the
// caller's line; any other argument that starts with "--" is refused, so no node
// is ever called so.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The usage text of --help.
std::string UsageText();

}  // namespace vinta::maintenance
