#include "maintenance/command_line.h"

#include "session/shared_texts.h"

namespace vinta::maintenance {

std::string UsageText() {
  return "Usage: bbsvinta [NODE]\n"
         "       bbsvinta /L\n"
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
         "  VINTA_COM1..4       the device of each COM port (/dev/ttyS0../dev/ttyS3)\n"
         "  VINTA_LOCAL         the sysop's screen: a terminal device, or none; unset,\n"
         "                      the controlling terminal, or none when VINTA_LINE is set\n"
         "  VINTA_DRIVE_C, ...  the directory a DOS drive letter stands for (C: is the\n"
         "                      door's directory when unset)\n"
         "\n"
         "A start that cannot serve the caller says why on standard error and in\n"
         "VINTA.LOG. The exit code is always 0. See bbsvinta(1).\n";
}

CommandLineAnswer AnswerCommandLine(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--help") return {true, UsageText(), ""};
    if (argument == "--version")
      return {true, "bbsvinta (" + session::ProgramName + ") " + session::ProgramVersion + "\n", ""};
  }
  for (const std::string& argument : arguments) {
    if (argument.rfind("--", 0) == 0)
      return {true, "", "bbsvinta: unknown option " + argument + "\nTry 'bbsvinta --help'.\n"};
  }
  return {};
}

}  // namespace vinta::maintenance
