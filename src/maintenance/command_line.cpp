/*
 * Sorts the arguments into an immediate answer, the caller's line and a tail for the rest of the
 * program. A first pass looks for --help and --version alone, so they win wherever they stand; a
 * second pass reads the rest from left to right and stops at the first refusal. An answer is
 * returned in a fresh CommandLine, so whatever was read before it is dropped.
 */
#include "maintenance/command_line.h"

#include <string_view>
#include <utility>

#include "session/shared_texts.h"

namespace vinta::maintenance {

// Ends in a newline of its own, because main writes it with fputs, which adds none.
std::string UsageText() {
  return "Usage: bbsvinta [NODE]\n"
         "       bbsvinta /L\n"
         "       bbsvinta --line LINE [NODE]\n"
         "       bbsvinta --help | --version\n"
         "\n"
         "A BBS door that keeps the sysop's lists of other bulletin boards. The board\n"
         "starts it for one caller, in the door's directory: it reads VINTA<NODE>.DEF\n"
         "there and the drop file that the node's board type names. NODE is 1 when\n"
         "none is given. /L, anywhere on the line, starts the local maintenance menu\n"
         "(node setup, list conversion, local test runs).\n"
         "\n"
         "Board types (setup field 3) and their drop files:\n"
         "  1 PC-Board 14.x   PCBOARD.SYS         5 Wildcat! 2.0  CALLINFO.BBS\n"
         "  2 RBBS-PC         DORINFO<NODE>.DEF   6 DOOR.SYS      DOOR.SYS\n"
         "  3 QuickBBS        DORINFO<NODE>.DEF   7 DOOR32.SYS    DOOR32.SYS\n"
         "  4 Auntie          AUNTIE.SYS\n"
         "\n"
         "Environment:\n"
         "  VINTA_LINE          where the caller is: stdio (standard input and output),\n"
         "                      telnet (a telnet socket on standard input and output),\n"
         "                      tcp:[HOST:]PORT (a connection the door makes); unset,\n"
         "                      the COM port of the configuration\n"
         "                      (--line LINE says the same on the command line)\n"
         "  VINTA_COM1..4       the device of each COM port (/dev/ttyS0../dev/ttyS3)\n"
         "  VINTA_CHARSET       cp437, utf8 or auto (ask the caller's terminal); unset,\n"
         "                      auto on standard input/output and sockets, else cp437\n"
         "  VINTA_LOCAL         the sysop's screen: a terminal device, or none; unset,\n"
         "                      the controlling terminal, or none when VINTA_LINE is set\n"
         "  VINTA_DRIVE_C, ...  the directory a DOS drive letter stands for (C: is the\n"
         "                      door's directory when unset)\n"
         "\n"
         "A start that cannot serve the caller says why on standard error and in\n"
         "VINTA.LOG. The exit code is always 0. See bbsvinta(1).\n";
}

namespace {

constexpr std::string_view kLineOption = "--line";
constexpr std::string_view kLineAssignment = "--line=";

CommandLine Answered(std::string output, std::string error) {
  CommandLine command;
  command.answer = {true, std::move(output), std::move(error)};
  return command;
}

// A refusal is an answer with empty output and its text in error; main ends with code 0 for it, as
// for --help.
CommandLine Refusal(std::string_view why) {
  std::string error = "bbsvinta: ";
  error += why;
  error += "\nTry 'bbsvinta --help'.\n";
  return Answered("", error);
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  // This also looks at the argument after --line, so "--line --help" gives the usage.
  for (const std::string& argument : arguments) {
    if (argument == "--help") return Answered(UsageText(), "");
    if (argument == "--version")
      return Answered("bbsvinta (" + session::ProgramName + ") " + session::ProgramVersion + "\n", "");
  }
  CommandLine command;
  // A flag rather than a test for an empty tail: an empty first argument still counts, so "" and
  // "2" give " 2".
  bool first_of_tail = true;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    if (argument == kLineOption) {
      if (at + 1 == arguments.size()) return Refusal("--line needs a value (stdio, telnet, tcp:PORT or tcp:HOST:PORT)");
      // The value is taken as it stands, even when it starts with "--", and the step past it keeps
      // it out of the tail. With 2 --line stdio /L the line is "stdio" and the tail "2 /L". If the
      // option is repeated, the last value wins.
      command.line = arguments[++at];
      command.line_given = true;
    } else if (argument.starts_with(kLineAssignment)) {
      // "--line=" with nothing after it still sets line_given, with an empty line.
      command.line = argument.substr(kLineAssignment.size());
      command.line_given = true;
    } else if (argument.starts_with("--")) {
      // Must follow the two --line tests, which share the prefix. A single dash is no option here:
      // "-x" goes to the tail.
      return Refusal("unknown option " + argument);
    } else {
      if (!first_of_tail) command.tail += ' ';
      command.tail += argument;
      first_of_tail = false;
    }
  }
  return command;
}

}  // namespace vinta::maintenance
