// Program entry: assembles the machine the door runs on (the system clock and
// files, the caller's line, the sysop's terminal) and runs the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "maintenance/node_commands.h"
#include "maintenance/program_entry.h"
#include "platform/caller_line.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/input_wait.h"
#include "platform/local_terminal.h"
#include "platform/merged_keyboard.h"
#include "platform/node_publication.h"
#include "platform/screen_publisher.h"
#include "platform/shell_command.h"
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

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) tail += (i > 1 ? " " : "") + std::string(argv[i]);
  return tail;
}

bool CallerOnStandardInput(const platform::EnvironmentLookup& environment) {
  const char* line = environment("VINTA_LINE");
  return line != nullptr && std::strcmp(line, "stdio") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string reason;
  if (!platform::InstallSignalHandlers(reason)) std::fprintf(stderr, "bbsvinta: %s\n", reason.c_str());
  platform::EnvironmentLookup environment = platform::ProcessEnvironment();
  if (auto code = maintenance::NodeCommand(std::vector<std::string>(argv + 1, argv + argc), environment, 0, 1, std::cout))
    return *code;
  platform::RealClock clock;
  platform::FileSystem files(clock, environment);
  sys::FileHelpers file_helpers(files);
  platform::VideoMemory video;
  platform::Console console(video);
  platform::LocalTerminal terminal(platform::LocalTerminal::SettingFromEnvironment(),
                                   CallerOnStandardInput(environment) ? 0 : -1,
                                   platform::LocalTerminal::Options{false});
  serial::SerialPort port(
      [&environment](int number, std::string& why) { return platform::OpenCallerLine(number, environment, why); },
      clock);
  platform::ScreenPublisher publisher;
  platform::MergedKeyboard keyboard(terminal, publisher);
  platform::NodePublication publication(publisher, environment, CallerOnStandardInput(environment));
  DoorInputWait input_wait(port, keyboard);
  // A transfer program gets the line the port last had; what it writes on its
  // standard error may land on the sysop's terminal, which is drawn afresh after it.
  auto run_command = [&port, &terminal](const std::string& command) {
    std::string problem = platform::RunShellCommand(command, port.ChildDevice());
    terminal.ForgetShown();
    return problem;
  };
  auto show_local = [&terminal, &publisher, &video] {
    terminal.Render(video);
    publisher.Render(video);
  };
  auto publish_status = [&publication](platform::NodeStatus status, int line) { publication.Status(status, line); };
  auto publish_end = [&publisher, &video](const std::string& how) { publisher.End(video, how); };
  session::Machine machine{clock,      files,       file_helpers, video, console, keyboard, port, input_wait,
                           show_local, run_command, [&terminal] { terminal.Bell(); }, publish_status, publish_end};
  int code = maintenance::ProgramEntry(machine, CommandTail(argc, argv));
  terminal.Render(video);
  return code;
}
