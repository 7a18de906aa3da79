// Program entry: assembles the equipment the door runs on (the system clock and
// files, the caller's line, the sysop's terminal) and runs the program.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine/console.h"
#include "machine/control_bytes.h"
#include "machine/video.h"
#include "maintenance/command_line.h"
#include "maintenance/convert_command.h"
#include "maintenance/door_start.h"
#include "maintenance/export_command.h"
#include "maintenance/node_commands.h"
#include "maintenance/probe_command.h"
#include "maintenance/program_entry.h"
#include "platform/caller_line.h"
#include "platform/clock.h"
#include "platform/connect_setting.h"
#include "platform/descriptor_io.h"
#include "platform/diagnostic_log.h"
#include "platform/file_diagnosis.h"
#include "platform/file_system.h"
#include "platform/inherited_socket.h"
#include "platform/input_wait.h"
#include "platform/journal_stream.h"
#include "platform/local_terminal.h"
#include "platform/merged_keyboard.h"
#include "platform/node_publication.h"
#include "platform/run_directory.h"
#include "platform/screen_publisher.h"
#include "platform/signals.h"
#include "platform/start_files.h"
#include "serial/serial_port.h"
#include "session/equipment.h"
#include "session/output_patience.h"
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
  void WatchBoard(int fd, bool for_bytes, bool for_room) override { poll_.WatchBoard(fd, for_bytes, for_room); }
  platform::WaitFindings LastFindings() const override { return poll_.LastFindings(); }

 private:
  platform::PollInputWait poll_;
  serial::SerialPort& port_;
  machine::Keyboard& keyboard_;
  platform::LocalTerminal& terminal_;
};

// Standard error is the same file as standard input or output.
bool StandardErrorIsStandardStream() {
  return platform::SameFile(STDERR_FILENO, STDIN_FILENO) || platform::SameFile(STDERR_FILENO, STDOUT_FILENO);
}

// Standard error is the caller's line when it is the same file as the open port
// or, for a caller on standard input/output (a pty, or the socket that inetd
// hands over as all three), as either of those.
bool StandardErrorIsCallerLine(const serial::SerialPort& port, const platform::CallerLines& lines) {
  if (platform::SameFile(STDERR_FILENO, port.InputDescriptor())) return true;
  return lines.Choice(0).on_standard_streams() && StandardErrorIsStandardStream();
}

// What a caller is told, on standard error that is his line, of a door that cannot
// start: the diagnostics that name the board's files are the sysop's alone.
void TellCallerCannotStart() {
  static constexpr std::string_view kCannotStart = "This door cannot start now. The sysop has been told.\r\n";
  // Once, and never waiting long for a caller who takes nothing.
  constexpr double kPatienceSeconds = 2;
  const auto* text = reinterpret_cast<const std::uint8_t*>(kCannotStart.data());
  if (platform::IsSocket(STDERR_FILENO)) {
    platform::SendWhenRoom(STDERR_FILENO, text, kCannotStart.size(), kPatienceSeconds);
  } else {
    platform::WriteWhenRoom(STDERR_FILENO, text, kCannotStart.size(), kPatienceSeconds);
  }
}

// VINTA_CONNECT; a value that is none of its own is off, and each session tells why.
void SettleConnectReach(session::Equipment& equipment, const platform::EnvironmentLookup& environment) {
  std::string problem;
  equipment.connect_reach = platform::ChooseConnectReach(environment, problem);
  if (!problem.empty())
    equipment.troubles.push_back({"no caller is connected to a listed board", problem, session::Site::kConnectSetting});
}

// The lines told to the sysop: each reaches the system log and the board's error
// file at once, and standard error once the sysop's terminal is let go, so that
// they stay readable below the screen, unless standard error is the caller's line
// or the journal, which has each line from the system log already, with the
// caller's address and the door's name.
class SysopLines {
 public:
  // to_caller: whether standard error is the caller's line, asked for each line;
  // to_journal: whether it is the journal's stream.
  SysopLines(const platform::BoardOwner& owner, const std::string& board_directory, const platform::CallerLines& lines,
             std::function<bool()> to_caller, bool to_journal)
      : diagnostics_(board_directory + "/VINTA.ERR", system_log_, owner),
        lines_(lines),
        to_caller_(std::move(to_caller)),
        to_journal_(to_journal) {}

  void Tell(const std::string& line) {
    const std::string problem = diagnostics_.Record(line, lines_.CallerAddress());
    const bool new_problem = !problem.empty() && problem != unrecorded_;
    unrecorded_ = problem;
    if (to_journal_ || to_caller_()) {
      // The system log, which has the line, is then the one place to say so.
      if (new_problem) system_log_("cannot keep the line above in " + problem);
      return;
    }
    told_.push_back(line);
    if (new_problem) told_.push_back("cannot keep the line above in " + problem);
  }

  // The lines carry the node's name and the reasons of failures, with file names and
  // texts from the drop file among them.
  void PrintTold() const {
    for (const std::string& line : told_) std::fprintf(stderr, "bbsvinta: %s\n", machine::TerminalText(line).c_str());
  }

 private:
  const platform::SystemLog system_log_ = platform::ProcessSystemLog();
  platform::DiagnosticLog diagnostics_;
  const platform::CallerLines& lines_;
  std::function<bool()> to_caller_;
  bool to_journal_;
  std::vector<std::string> told_;
  std::string unrecorded_;
};

// Whether the signal handlers are in place, and why not.
struct SignalWatch {
  bool watched = false;
  std::string trouble;
};

// What the door runs on before the caller's line is chosen: the system's clock and
// files, the screen in memory, the lines and the sysop's terminal.
struct Surroundings {
  Surroundings(const platform::EnvironmentLookup& environment, const platform::StartingDescriptors& starting,
               const maintenance::DoorStart& start)
      : files(clock, environment, board_directory),
        file_helpers(files),
        console(video),
        lines(environment, starting),
        terminal(platform::LocalScreenSetting(environment, maintenance::AsksForMaintenance(start.tail)),
                 lines.Choice(0).on_standard_streams() ? 0 : -1) {}

  const platform::ProcessSignalFlags signals;
  platform::RealClock clock;
  // The board directory is the directory the door is started in (or that --board
  // named), as the board software and the sysop's set-up expect.
  const std::string board_directory = platform::CurrentDirectory();
  platform::FileSystem files;
  sys::FileHelpers file_helpers;
  machine::VideoMemory video;
  machine::Console console;
  platform::CallerLines lines;
  platform::LocalTerminal terminal;
};

// The caller's port and what watches and publishes the node, on the surroundings.
struct Wiring {
  Wiring(Surroundings& around, const platform::EnvironmentLookup& environment, const maintenance::DoorStart& start)
      : port(
            // The caller's line is known once the node's configuration names its port: the
            // sysop's terminal lets go of it before it is opened, if it is that line.
            [&around](int number, std::string& why) {
              around.terminal.LetGoIfCallerLine(platform::LineDevices(around.lines.Choice(number)));
              return around.lines.Open(number, why);
            },
            around.clock, around.signals),
        keyboard(around.terminal, publisher),
        sysop_lines(
            around.files.owner(), around.board_directory, around.lines,
            [this, &around] { return StandardErrorIsCallerLine(port, around.lines); },
            platform::IsJournalStream(STDERR_FILENO, environment)),
        publication(publisher, platform::RunDirectoryPath(environment, around.board_directory), around.lines,
                    [this](const std::string& line) { sysop_lines.Tell(line); }),
        input_wait(port, keyboard, around.terminal) {
    if (start.node_lock) publisher.HoldsLockOf(start.tail);
  }

  serial::SerialPort port;
  platform::ScreenPublisher publisher;
  platform::MergedKeyboard keyboard;
  SysopLines sysop_lines;
  platform::NodePublication publication;
  DoorInputWait input_wait;
};

// The hooks through which the session shows the screen, runs a program, tells the
// sysop and publishes the node.
session::Equipment AssembleEquipment(Surroundings& around, Wiring& wiring, const maintenance::DoorStart& start) {
  // A transfer program gets the line the port last had, and the port's patience for a
  // caller who stops taking its output; what it writes on its standard error may
  // land on the sysop's terminal, which is drawn afresh after it.
  auto run_command = [&around, &wiring](const std::string& command_line) {
    platform::CommandOutcome outcome = around.lines.RunProgram(command_line, wiring.port.ChildDevice(),
                                                               wiring.port.LongestStall(), around.files.owner());
    around.terminal.ForgetShown();
    return outcome;
  };
  around.console.SetBell([&around] { around.terminal.Bell(); });
  auto show_local = [&around, &wiring] {
    around.terminal.Render(around.video);
    wiring.publisher.Render(around.video);
  };
  session::Equipment equipment{around.clock,   around.files,    around.file_helpers, around.video,
                               around.console, wiring.keyboard, wiring.port,         wiring.input_wait,
                               around.signals, show_local,      run_command};
  equipment.lines = &around.lines;
  // A door that found every node taken has none to publish. What the caller's first
  // screen holds so far goes out before the node is first published: opening the
  // node (its lock, socket and status file) is nothing that screen needs, and costs
  // as much as the rest of the start. The screen's prompt still comes after it, so
  // that whoever sees the prompt finds the node published.
  if (!start.request.AllNodesBusy)
    equipment.publish_status = [&wiring, first = true](const platform::NodeStatus& status, int line) mutable {
      if (std::exchange(first, false)) wiring.port.FlushOutput();
      wiring.publication.Status(status, line);
    };
  equipment.publish_end = [&wiring, &around](const std::string& how) { wiring.publisher.End(around.video, how); };
  equipment.tell_sysop = [&wiring](const std::string& line) { wiring.sysop_lines.Tell(line); };
  equipment.start_failed = [&wiring, &around] {
    if (StandardErrorIsCallerLine(wiring.port, around.lines)) TellCallerCannotStart();
  };
  return equipment;
}

// Without the signal pipe a hang-up is noticed only as the line's own end, and a
// request to end not at all; a terminal that was named and cannot be used leaves
// the sysop without his screen.
void NoteTroubles(session::Equipment& equipment, const SignalWatch& watch, const platform::LocalTerminal& terminal,
                  const platform::EnvironmentLookup& environment) {
  if (!watch.watched) {
    equipment.troubles.push_back(
        {"cannot watch for hang-ups and requests to end", watch.trouble, session::Site::kSignalWatch});
  }
  if (!terminal.problem().empty()) {
    equipment.troubles.push_back({"cannot show the local screen", terminal.problem(), session::Site::kLocalScreen});
  }
  SettleConnectReach(equipment, environment);
}

int RunDoor(const maintenance::DoorStart& start, const platform::EnvironmentLookup& environment,
            const platform::StartingDescriptors& starting, const SignalWatch& watch) {
  Surroundings around(environment, starting, start);
  const bool maintenance = maintenance::AsksForMaintenance(start.tail);
  // Maintenance takes every key from the sysop's terminal: without one it could only
  // wait for ever (under cron, or ssh without -t).
  if (maintenance && around.terminal.headless()) {
    std::string why = around.terminal.problem().empty() ? "" : " (" + around.terminal.problem() + ")";
    std::fprintf(stderr, "bbsvinta: local maintenance (/L) needs a terminal%s\n", why.c_str());
    return 0;
  }
  Wiring wiring(around, environment, start);
  session::Equipment equipment = AssembleEquipment(around, wiring, start);
  NoteTroubles(equipment, watch, around.terminal, environment);
  // A door session tells them itself; the maintenance program has no session to.
  if (maintenance) {
    for (const session::EquipmentTrouble& trouble : equipment.troubles)
      equipment.tell_sysop(trouble.what + ": " + trouble.why);
  }
  int code = maintenance::ProgramEntry(equipment, start.tail, start.request);
  around.terminal.Finish(around.video, session::DoorPatience::kGraceSeconds);
  wiring.sysop_lines.PrintTold();
  return code;
}

// The probe ends on the sysop's Ctrl-C (SIGINT) too, by its own way out, as on
// SIGTERM and SIGHUP: it writes nothing half done, and says that it stopped.
int RunProbe(platform::FileSystem& files, platform::Clock& clock, const maintenance::ProbeRequest& request) {
  std::string trouble;
  if (!platform::WatchInterrupt(trouble))
    std::cerr << "bbsvinta: cannot watch for requests to end: " << trouble << "\n";
  return maintenance::RunProbeCommand(files, clock, request, std::cout, std::cerr);
}

// The commands that answer without a door: the usage, the version, a command line
// that is wrong, and the conversions of lists.
std::optional<int> AnswerWithoutDoor(const maintenance::CommandLine& command,
                                     const platform::EnvironmentLookup& environment) {
  if (command.answer.answered) {
    std::fputs(command.answer.output.c_str(), stdout);
    std::fputs(command.answer.error.c_str(), stderr);
    return command.answer.exit_code;
  }
  if (!command.convert && !command.probe && !command.exported) return std::nullopt;
  platform::RealClock clock;
  platform::FileSystem files(clock, environment, platform::CurrentDirectory());
  if (command.convert) return maintenance::RunConvertCommand(files, clock, *command.convert, std::cout, std::cerr);
  if (command.exported) return maintenance::RunExportCommand(files, *command.exported, std::cout, std::cerr);
  return RunProbe(files, clock, *command.probe);
}

// A start that the command line cannot make goes to the sysop's standard error,
// or, when that is the caller's line, to the system log and the board's error file,
// and the caller is told no more than that the door cannot start.
void RefuseStart(const maintenance::DoorStart& start, const std::string& board_directory,
                 const platform::EnvironmentLookup& environment, const platform::StartingDescriptors& starting) {
  const platform::CallerLines lines(environment, starting);
  if (!lines.Choice(0).on_standard_streams() || !StandardErrorIsStandardStream()) {
    std::fputs(maintenance::RefusalOutput(start).c_str(), stderr);
    return;
  }
  SysopLines sysop_lines(
      platform::FindBoardOwner(board_directory), board_directory, lines, [] { return true; }, false);
  sysop_lines.Tell(start.refusal);
  TellCallerCannotStart();
}

}  // namespace

int main(int argc, char** argv) {
  // Before the program makes a descriptor of its own, so that none can pass for the board's.
  const platform::StartingDescriptors starting = platform::StartingDescriptors::Now();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Before anything that changes the terminal, --watch too: a SIGTERM or SIGHUP
  // then ends the program through its own way out, which gives the terminal back.
  SignalWatch watch;
  watch.watched = platform::InstallSignalHandlers(watch.trouble);
  if (auto code = maintenance::NodeCommand(arguments, platform::ProcessEnvironment(), 0, 1, std::cout)) return *code;
  const maintenance::CommandLine command = maintenance::ReadCommandLine(arguments);
  const platform::EnvironmentLookup environment = maintenance::WithSettings(command, platform::ProcessEnvironment());
  if (auto code = AnswerWithoutDoor(command, environment)) return *code;
  // Taken before the start enters it: a start refused on the way still has its error file.
  const std::string board_directory =
      command.board.empty() ? platform::CurrentDirectory() : platform::AbsolutePath(command.board);
  const maintenance::DoorStart start = maintenance::SettleStart(command, environment);
  if (!start.refusal.empty()) {
    RefuseStart(start, board_directory, environment, starting);
    return 0;
  }
  return RunDoor(start, environment, starting, watch);
}
