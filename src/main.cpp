// Program entry: assembles the machine the door runs on (the system clock and
// files, the caller's line, the sysop's terminal) and runs the program.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine/console.h"
#include "machine/control_bytes.h"
#include "machine/video.h"
#include "maintenance/command_line.h"
#include "maintenance/convert_command.h"
#include "maintenance/door_start.h"
#include "maintenance/node_commands.h"
#include "maintenance/probe_command.h"
#include "maintenance/program_entry.h"
#include "platform/caller_line.h"
#include "platform/connect_setting.h"
#include "platform/clock.h"
#include "platform/diagnostic_log.h"
#include "platform/file_diagnosis.h"
#include "platform/file_system.h"
#include "platform/inherited_socket.h"
#include "platform/input_wait.h"
#include "platform/local_terminal.h"
#include "platform/merged_keyboard.h"
#include "platform/node_publication.h"
#include "platform/screen_publisher.h"
#include "platform/run_directory.h"
#include "platform/signals.h"
#include "platform/start_files.h"
#include "serial/serial_port.h"
#include "session/machine.h"
#include "sys/file_helpers.h"

namespace {

using namespace vinta;

// Waits on whatever the caller's line and the sysop's terminal are at the moment:
// the port is closed and opened again around a transfer.
class DoorInputWait final : public platform::InputWait {
 public:
  DoorInputWait(serial::SerialPort& port, machine::Keyboard& keyboard, platform::LocalTerminal& terminal)
      : poll_(platform::SignalDescriptor()), port_(port), keyboard_(keyboard), terminal_(terminal) {}
  void WaitForInput(double max_seconds) override {
    poll_.SetLine(port_.InputDescriptor());
    poll_.SetKeyboard(keyboard_.InputDescriptor());
    poll_.SetScreen(terminal_.UnsentDescriptor());
    poll_.WaitForInput(max_seconds);
  }
  void WatchBoard(int fd, bool for_room) override { poll_.WatchBoard(fd, for_room); }
  platform::WaitFindings LastFindings() const override { return poll_.LastFindings(); }

 private:
  platform::PollInputWait poll_;
  serial::SerialPort& port_;
  machine::Keyboard& keyboard_;
  platform::LocalTerminal& terminal_;
};

// The process's environment, with the line of the command line in place of VINTA_LINE.
platform::EnvironmentLookup EnvironmentFor(const maintenance::CommandLine& command) {
  platform::EnvironmentLookup process = platform::ProcessEnvironment();
  if (!command.line_given) return process;
  std::string line = command.line;
  return [process, line](const char* name) -> const char* {
    return std::strcmp(name, "VINTA_LINE") == 0 ? line.c_str() : process(name);
  };
}

// Standard error is the caller's line when it is the same file as the open port
// or, for a caller on standard input/output (a pty, or the socket that inetd
// hands over as all three), as either of those.
bool StandardErrorIsCallerLine(const serial::SerialPort& port, const platform::CallerLines& lines) {
  if (platform::SameFile(STDERR_FILENO, port.InputDescriptor())) return true;
  return lines.Choice(0).on_standard_streams() &&
         (platform::SameFile(STDERR_FILENO, STDIN_FILENO) || platform::SameFile(STDERR_FILENO, STDOUT_FILENO));
}

// VINTA_CONNECT; a value that is none of its own is off, and each session tells why.
void SettleConnectReach(session::Machine& machine, const platform::EnvironmentLookup& environment) {
  std::string problem;
  machine.connect_reach = platform::ChooseConnectReach(environment, problem);
  if (!problem.empty())
    machine.troubles.push_back({"no caller is connected to a listed board", problem, session::Site::kConnectSetting});
}

}  // namespace

int main(int argc, char** argv) {
  // Before the program makes a descriptor of its own, so that none can pass for the board's.
  const platform::StartingDescriptors starting = platform::StartingDescriptors::Now();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Before anything that changes the terminal, --watch too: a SIGTERM or SIGHUP
  // then ends the program through its own way out, which gives the terminal back.
  std::string signal_trouble;
  const bool signals_watched = platform::InstallSignalHandlers(signal_trouble);
  if (auto code = maintenance::NodeCommand(arguments, platform::ProcessEnvironment(), 0, 1, std::cout)) return *code;
  const maintenance::CommandLine command = maintenance::ReadCommandLine(arguments);
  if (command.answer.answered) {
    std::fputs(command.answer.output.c_str(), stdout);
    std::fputs(command.answer.error.c_str(), stderr);
    return command.answer.exit_code;
  }
  platform::EnvironmentLookup environment = EnvironmentFor(command);
  if (command.convert) {
    platform::RealClock clock;
    platform::FileSystem files(clock, environment, platform::CurrentDirectory());
    return maintenance::RunConvertCommand(files, *command.convert, std::cout, std::cerr);
  }
  if (command.probe) {
    platform::RealClock clock;
    platform::FileSystem files(clock, environment, platform::CurrentDirectory());
    return maintenance::RunProbeCommand(files, clock, *command.probe, std::cout, std::cerr);
  }
  const maintenance::DoorStart start = maintenance::SettleStart(command, environment);
  if (!start.refusal.empty()) {
    std::fputs(start.refusal.c_str(), stderr);
    return 0;
  }
  const platform::ProcessSignalFlags signals;
  platform::RealClock clock;
  // The board directory is the directory the door is started in (or that --board
  // named), as the board software and the sysop's set-up expect.
  const std::string board_directory = platform::CurrentDirectory();
  platform::FileSystem files(clock, environment, board_directory);
  sys::FileHelpers file_helpers(files);
  machine::VideoMemory video;
  machine::Console console(video);
  platform::CallerLines lines(environment, starting);
  platform::LocalTerminal terminal(
      platform::LocalScreenSetting(environment, maintenance::AsksForMaintenance(start.tail)),
      lines.Choice(0).on_standard_streams() ? 0 : -1);
  // Maintenance takes every key from the sysop's terminal: without one it could only
  // wait for ever (under cron, or ssh without -t).
  if (maintenance::AsksForMaintenance(start.tail) && terminal.headless()) {
    std::string why = terminal.problem().empty() ? "" : " (" + terminal.problem() + ")";
    std::fprintf(stderr, "bbsvinta: local maintenance (/L) needs a terminal%s\n", why.c_str());
    return 0;
  }
  // The caller's line is known once the node's configuration names its port: the
  // sysop's terminal lets go of it before it is opened, if it is that line.
  serial::SerialPort port(
      [&lines, &terminal](int number, std::string& why) {
        terminal.LetGoIfCallerLine(platform::LineDevices(lines.Choice(number)));
        return lines.Open(number, why);
      },
      clock, signals);
  platform::ScreenPublisher publisher;
  if (start.node_lock) publisher.HoldsLockOf(start.tail);
  platform::MergedKeyboard keyboard(terminal, publisher);
  // Every line for the sysop also reaches the system log and the board's error file;
  // standard error gets it once the sysop's terminal is let go, so that the lines
  // stay readable below the screen, unless it is the caller's line.
  platform::DiagnosticLog diagnostics(board_directory + "/VINTA.ERR", platform::ProcessSystemLog());
  std::vector<std::string> told;
  std::string unrecorded;
  auto tell_sysop = [&](const std::string& line) {
    const std::string problem = diagnostics.Record(line, lines.CallerAddress());
    if (StandardErrorIsCallerLine(port, lines)) return;
    told.push_back(line);
    if (!problem.empty() && problem != unrecorded) told.push_back("cannot keep the line above in " + problem);
    unrecorded = problem;
  };
  platform::NodePublication publication(publisher, platform::RunDirectoryPath(environment, board_directory), lines,
                                        tell_sysop);
  DoorInputWait input_wait(port, keyboard, terminal);
  // A transfer program gets the line the port last had, and the port's patience for a
  // caller who stops taking its output; what it writes on its standard error may
  // land on the sysop's terminal, which is drawn afresh after it.
  auto run_command = [&port, &terminal, &lines](const std::string& command_line) {
    platform::CommandOutcome outcome = lines.RunProgram(command_line, port.ChildDevice(), port.LongestStall());
    terminal.ForgetShown();
    return outcome;
  };
  console.SetBell([&terminal] { terminal.Bell(); });
  auto show_local = [&terminal, &publisher, &video] {
    terminal.Render(video);
    publisher.Render(video);
  };
  session::Machine machine{clock, files, file_helpers, video, console, keyboard, port, input_wait, signals,
                           show_local, run_command};
  machine.lines = &lines;
  // A door that found every node taken has none to publish. What the caller's first
  // screen holds so far goes out before the node is first published: opening the
  // node (its lock, socket and status file) is nothing that screen needs, and costs
  // as much as the rest of the start. The screen's prompt still comes after it, so
  // that whoever sees the prompt finds the node published.
  if (!start.request.AllNodesBusy)
    machine.publish_status = [&publication, &port, first = true](const platform::NodeStatus& status, int line) mutable {
      if (std::exchange(first, false)) port.FlushOutput();
      publication.Status(status, line);
    };
  machine.publish_end = [&publisher, &video](const std::string& how) { publisher.End(video, how); };
  // Without the signal pipe a hang-up is noticed only as the line's own end, and a
  // request to end not at all; a terminal that was named and cannot be used leaves
  // the sysop without his screen.
  if (!signals_watched) {
    machine.troubles.push_back(
        {"cannot watch for hang-ups and requests to end", signal_trouble, session::Site::kSignalWatch});
  }
  if (!terminal.problem().empty()) {
    machine.troubles.push_back({"cannot show the local screen", terminal.problem(), session::Site::kLocalScreen});
  }
  SettleConnectReach(machine, environment);
  machine.tell_sysop = tell_sysop;
  // A door session tells them itself; the maintenance program has no session to.
  if (maintenance::AsksForMaintenance(start.tail)) {
    for (const session::MachineTrouble& trouble : machine.troubles) machine.tell_sysop(trouble.what + ": " + trouble.why);
  }
  int code = maintenance::ProgramEntry(machine, start.tail, start.request);
  terminal.Render(video);
  terminal.Close();
  // The lines carry the node's name and the reasons of failures, with file names and
  // texts from the drop file among them.
  for (const std::string& line : told) std::fprintf(stderr, "bbsvinta: %s\n", machine::TerminalText(line).c_str());
  return code;
}
