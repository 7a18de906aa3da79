// Program entry: assembles the machine the door runs on (the system clock and
// files, the caller's line, the sysop's terminal) and runs the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "maintenance/program_entry.h"
#include "platform/caller_line.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/input_wait.h"
#include "platform/local_terminal.h"
#include "platform/signals.h"
#include "platform/video.h"
#include "serial/serial_port.h"
#include "session/machine.h"
#include "sys/file_helpers.h"

namespace {

using namespace vinta;

// Waits on whatever the caller's line and the sysop's terminal are at the moment:
// the port is closed and opened again around a transfer.
class DoorInputWait final : public platform::InputWait {
 public:
  DoorInputWait(serial::SerialPort& port, platform::Keyboard& keyboard)
      : poll_(platform::SignalDescriptor()), port_(port), keyboard_(keyboard) {}
  void WaitForInput(double max_seconds) override {
    poll_.SetLine(port_.InputDescriptor());
    poll_.SetKeyboard(keyboard_.InputDescriptor());
    poll_.WaitForInput(max_seconds);
  }

 private:
  platform::PollInputWait poll_;
  serial::SerialPort& port_;
  platform::Keyboard& keyboard_;
};

// The command line without the options that main takes itself.
struct CommandLine {
  std::string tail;
  std::string line;  // --line VALUE or --line=VALUE: the caller's line, as VINTA_LINE names it
  bool line_given = false;
  std::string problem;
};

// --line may stand anywhere; everything else, in order, is the tail.
CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine command;
  std::string separator;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--line" && i + 1 == argc) {
      command.problem = "--line needs a value (stdio, telnet, tcp:PORT or tcp:HOST:PORT)";
    } else if (argument == "--line") {
      command.line = argv[++i];
      command.line_given = true;
    } else if (argument.starts_with("--line=")) {
      command.line = argument.substr(std::strlen("--line="));
      command.line_given = true;
    } else {
      command.tail += separator + argument;
      separator = " ";
    }
  }
  return command;
}

// The process's environment, with the line of the command line in place of VINTA_LINE.
platform::EnvironmentLookup EnvironmentFor(const CommandLine& command) {
  platform::EnvironmentLookup process = platform::ProcessEnvironment();
  if (!command.line_given) return process;
  std::string line = command.line;
  return [process, line](const char* name) -> const char* {
    return std::strcmp(name, "VINTA_LINE") == 0 ? line.c_str() : process(name);
  };
}

bool CallerOnStandardInput(const platform::CallerLines& lines) {
  platform::LineKind kind = lines.Choice(0).kind;
  return kind == platform::LineKind::kStdio || kind == platform::LineKind::kTelnetStdio;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine command = ReadCommandLine(argc, argv);
  if (!command.problem.empty()) {
    std::fprintf(stderr, "bbsvinta: %s\n", command.problem.c_str());
    return 0;
  }
  std::string reason;
  if (!platform::InstallSignalHandlers(reason)) std::fprintf(stderr, "bbsvinta: %s\n", reason.c_str());
  platform::EnvironmentLookup environment = EnvironmentFor(command);
  platform::RealClock clock;
  platform::FileSystem files(clock, environment);
  sys::FileHelpers file_helpers(files);
  platform::VideoMemory video;
  platform::Console console(video);
  platform::CallerLines lines(environment);
  platform::LocalTerminal terminal(platform::LocalTerminal::SettingFromEnvironment(),
                                   CallerOnStandardInput(lines) ? 0 : -1,
                                   platform::LocalTerminal::Options{false});
  serial::SerialPort port([&lines](int number, std::string& why) { return lines.Open(number, why); }, clock);
  DoorInputWait input_wait(port, terminal);
  // A transfer program gets the line the port last had; what it writes on its
  // standard error may land on the sysop's terminal, which is drawn afresh after it.
  auto run_command = [&port, &terminal, &lines](const std::string& command_line) {
    std::string problem = lines.RunProgram(command_line, port.ChildDevice());
    terminal.ForgetShown();
    return problem;
  };
  session::Machine machine{clock,      files, file_helpers, video, console, terminal, port, input_wait,
                           [&terminal, &video] { terminal.Render(video); }, run_command,
                           [&terminal] { terminal.Bell(); }, &lines};
  int code = maintenance::ProgramEntry(machine, command.tail);
  terminal.Render(video);
  return code;
}
