// A whole door in-process: a temporary board directory that is the door's board
// directory and drive C: (VINTA_DRIVE_C, unless a test unsets it), a scripted caller
// on a fake line, the sysop's keys on a fake keyboard, a fake clock and the virtual
// screen. The process's current directory is left alone. Whenever the door waits
// for input the next step of the script happens; when the script is over, time
// passes until the door gives up on the caller. Steps the door never comes to fail
// the test.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "machine/console.h"
#include "machine/video.h"
#include "platform/file_system.h"
#include "platform/input_wait.h"
#include "serial/serial_port.h"
#include "session/door.h"
#include "support/fake_clock.h"
#include "support/fake_environment.h"
#include "support/fake_keyboard.h"
#include "support/fake_line.h"
#include "support/fake_signals.h"
#include "support/faulty_files.h"
#include "support/temp_dir.h"
#include "sys/file_helpers.h"

namespace vinta::testing {

class DoorScenario {
 public:
  DoorScenario();
  ~DoorScenario();
  DoorScenario(const DoorScenario&) = delete;
  DoorScenario& operator=(const DoorScenario&) = delete;

  // A file of the board, by its path relative to the board directory.
  void WriteFile(const std::string& name, std::string_view bytes);
  std::string ReadFile(const std::string& name) const;
  std::string Path(const std::string& name) const { return board_.Path(name); }

  // A board whose node 1 serves a remote RBBS-PC caller, John Smith at 2400 baud
  // with the given minutes left on the board, and has a one-line menu.
  void WriteRemoteBoard(int configured_minutes = 0, int board_minutes = 45, const std::string& graphics = "2");

  // The script, step by step.
  void CallerTypes(std::string bytes);
  void SysopPresses(machine::PcKey key);
  void SysopTypes(std::string text);
  // The caller and the sysop do nothing for a while (as far as the door waits).
  void TimePasses(double seconds);
  void CallerHangsUp();
  // Runs a step of the test's own when its turn comes (to look at the screen, say).
  void Then(std::function<void()> action);
  // The session ends here: the door must not wait for input again.
  void SessionEnds();

  // A fresh door for the node, not yet started (to set a local run, say, or to
  // drive its routines directly).
  session::Door& Prepare(const std::string& node_id = "1");
  // A local test run of node 1 with a one-line menu, as the maintenance menu
  // starts it, not yet started.
  session::Door& PrepareLocalRun();
  // Runs a session on the prepared door (or a fresh one for node 1) as the
  // program entry does. Returns when the session has ended; steps of the script
  // that it never reached fail the test, since what they were to check was not.
  // A test that drives the door's routines itself is checked so when the
  // scenario ends.
  void Run();

  // The command lines that the door ran through the shell, in order.
  const std::vector<std::string>& commands() const { return commands_; }
  // What running a command does (nothing by default); it returns how the command
  // ended (a success by default).
  void OnCommand(std::function<platform::CommandOutcome(const std::string&)> action) {
    on_command_ = std::move(action);
  }

  // The caller's line, when it is not the fake one (a socket, say); before Prepare.
  void UseLine(serial::LineOpener opener) { opener_ = std::move(opener); }
  // Runs at every wait for input, before the script's next step (to note the screen, say).
  void OnEveryWait(std::function<void()> action) { on_wait_ = std::move(action); }

  // What the caller has received, in all.
  std::string Received() const { return line.Sent(); }
  // The local screen.
  machine::Frame Screen() const { return video.Snapshot(); }
  // How often the sysop's bell has rung.
  int bells() const { return bells_; }
  // How the last run ended: true after a local run's LocalRunOver.
  bool local_run_over() const { return local_run_over_; }
  session::Door& door() { return *door_; }
  // The door's files, to make the disk fail.
  FaultyFiles& files() { return files_; }

  FakeEnvironment environment;
  FakeClock clock;
  FakeLine line;
  FakeKeyboard keyboard;
  FakeSignals signals;
  machine::VideoMemory video;
  machine::Console console{video};

 private:
  class ScriptedWait;
  struct End {};
  using Step = std::variant<std::string, machine::PcKey, double, std::function<void()>, End>;
  bool NextStep(double max_seconds);
  void ExpectScriptUsedUp();
  static std::string StepText(const Step& step);

  TempDir board_;
  FaultyFiles files_;
  sys::FileHelpers helpers_;
  serial::SerialPort port_;
  std::unique_ptr<platform::InputWait> wait_;
  std::unique_ptr<session::Equipment> equipment_;
  std::unique_ptr<session::Door> door_;
  std::deque<Step> script_;
  bool local_run_over_ = false;
  int bells_ = 0;
  std::vector<std::string> commands_;
  std::function<platform::CommandOutcome(const std::string&)> on_command_;
  serial::LineOpener opener_;
  std::function<void()> on_wait_;
};

// The standard configuration line with the given board type and minutes.
std::string NodeConfigLine(int board_type, int minutes = 0, int colour_allowed = 1);

// A DORINFO drop file: a remote caller at the given speed text and minutes.
std::string DorinfoFile(const std::string& first, const std::string& last, const std::string& port_line,
                        const std::string& speed_line, const std::string& graphics, int minutes);

}  // namespace vinta::testing
