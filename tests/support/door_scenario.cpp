/*
 * Runs a whole door session inside the test by turning the door's waits into script steps. The
 * queuing methods append to script_, and Run starts a session on equipment built from the fakes.
 * Its waits come to ScriptedWait, which has NextStep take one step or, when none is left, moves
 * the clock by the full wait. A step therefore happens only while the door waits, so a test queues
 * its steps before Run or from a Then action.
 */
#include "support/door_scenario.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "control/door_loop.h"
#include "session/jump.h"

namespace vinta::testing {

// Waiting in a scenario: the next step of the script happens, or time passes.
class DoorScenario::ScriptedWait final : public platform::InputWait {
 public:
  explicit ScriptedWait(DoorScenario& scenario) : scenario_(scenario) {}
  void WaitForInput(double max_seconds) override {
    constexpr long kMostWaits = 1'000'000;
    // A door that keeps asking for waits of zero seconds would never move the clock, so the number
    // of waits ends such a loop, not the time.
    if (++waits_ > kMostWaits) throw std::runtime_error("the door never finished its session");
    if (scenario_.on_wait_) scenario_.on_wait_();
    if (!scenario_.NextStep(max_seconds)) scenario_.clock.Advance(max_seconds);
  }

 private:
  DoorScenario& scenario_;
  long waits_ = 0;
};

// port_ looks up opener_ at each open: opener_ is declared after port_, so it is not yet built
// here, and UseLine may replace it later.
DoorScenario::DoorScenario()
    : files_(clock, environment.Lookup(), board_.path()),
      helpers_(files_),
      port_([this](int port, std::string& reason) { return opener_(port, reason); }, clock, signals),
      wait_(std::make_unique<ScriptedWait>(*this)),
      opener_(line.Opener()) {
  environment.Set("VINTA_DRIVE_C", board_.path());
  console.SetBell([this] { ++bells_; });
  equipment_ = std::make_unique<session::Equipment>(session::Equipment{
      clock, files_, helpers_, video, console, keyboard, port_, *wait_, signals, {}, [this](const std::string& command) {
        // Recorded before the action runs, so the action finds its own command last in commands().
        commands_.push_back(command);
        return on_command_ ? on_command_(command) : platform::CommandOutcome{};
      }});
}

DoorScenario::~DoorScenario() { ExpectScriptUsedUp(); }

void DoorScenario::WriteFile(const std::string& name, std::string_view bytes) { board_.Write(name, bytes); }

std::string DoorScenario::ReadFile(const std::string& name) const { return board_.Read(name); }

void DoorScenario::WriteRemoteBoard(int configured_minutes, int board_minutes, const std::string& graphics) {
  WriteFile("VINTA1.DEF", NodeConfigLine(2, configured_minutes));
  WriteFile("BOARD/DORINFO1.DEF", DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", graphics, board_minutes));
  WriteFile("VINTA.MEN", "The menu\r\n");
}

void DoorScenario::CallerTypes(std::string bytes) { script_.emplace_back(std::move(bytes)); }
void DoorScenario::SysopPresses(machine::PcKey key) { script_.emplace_back(key); }
void DoorScenario::SysopTypes(std::string text) {
  // One step per character: each key takes a wait of its own, while CallerTypes brings its whole
  // text at one wait.
  for (char c : text) SysopPresses(machine::PcKey{machine::KeyKind::kCharacter, static_cast<unsigned char>(c)});
}
void DoorScenario::TimePasses(double seconds) { script_.emplace_back(seconds); }
void DoorScenario::CallerHangsUp() {
  script_.emplace_back(std::function<void()>([this] { line.HangUp(); }));
}
void DoorScenario::Then(std::function<void()> action) { script_.emplace_back(std::move(action)); }
void DoorScenario::SessionEnds() { script_.emplace_back(End{}); }

std::string DoorScenario::StepText(const Step& step) {
  if (auto* typed = std::get_if<std::string>(&step)) return "the caller types " + ::testing::PrintToString(*typed);
  if (auto* key = std::get_if<machine::PcKey>(&step))
    return "the sysop presses key " + std::to_string(static_cast<int>(key->kind)) + ":" + std::to_string(key->code);
  if (auto* seconds = std::get_if<double>(&step)) return std::to_string(*seconds) + " seconds pass";
  if (std::holds_alternative<End>(step)) return "the end of the session";
  return "a step of the test's own (Then, CallerHangsUp)";
}

bool DoorScenario::NextStep(double max_seconds) {
  if (script_.empty()) return false;
  if (std::holds_alternative<End>(script_.front())) {
    // After the failure the marker is dropped and time passes, so the next wait goes on to the
    // steps behind it.
    ADD_FAILURE() << "the door waited for input where its session was to have ended";
    script_.pop_front();
    return false;
  }
  // A pause longer than the door is willing to wait is cut at its deadline; the
  // rest of it follows at the next wait.
  if (auto* pause = std::get_if<double>(&script_.front()); pause && *pause > max_seconds) {
    // With a pause of 90 seconds and waits of at most 60, the first wait moves the clock by 60 and
    // leaves 30 in front; the second uses up the rest.
    clock.Advance(max_seconds);
    *pause -= max_seconds;
    return true;
  }
  // Taken off the queue before it acts, so an action that throws is not repeated and one that
  // queues steps adds them behind those still waiting.
  Step step = std::move(script_.front());
  script_.pop_front();
  if (auto* typed = std::get_if<std::string>(&step)) line.Type(*typed);
  if (auto* key = std::get_if<machine::PcKey>(&step)) keyboard.Press(*key);
  if (auto* seconds = std::get_if<double>(&step)) clock.Advance(*seconds);
  if (auto* action = std::get_if<std::function<void()>>(&step)) (*action)();
  return true;
}

session::Door& DoorScenario::Prepare(const std::string& node_id) {
  door_ = std::make_unique<session::Door>(*equipment_);
  door_->session.NodeId = node_id;
  return *door_;
}

session::Door& DoorScenario::PrepareLocalRun() {
  WriteFile("VINTA1.DEF", NodeConfigLine(2));
  WriteFile("VINTA.MEN", "The menu\r\n");
  session::Door& door = Prepare();
  door.session.LocalRun = true;
  door.session.NoSerial = true;
  return door;
}

// Keeps door_ afterwards, so a second Run without Prepare uses the same door. An exception other
// than LocalRunOver skips the check below, which the destructor then makes.
void DoorScenario::Run() {
  if (!door_) Prepare();
  local_run_over_ = false;
  try {
    control::RunSession(*door_);
  } catch (const session::LocalRunOver&) {
    local_run_over_ = true;
  }
  ExpectScriptUsedUp();
}

void DoorScenario::ExpectScriptUsedUp() {
  // An end marker in front means the session ended where it should; steps behind it still count as
  // missed.
  if (!script_.empty() && std::holds_alternative<End>(script_.front())) script_.pop_front();
  if (script_.empty()) return;
  std::string left;
  for (const Step& step : script_) left += "\n  " + StepText(step);
  ADD_FAILURE() << "the door never came to " << script_.size() << " step(s) of its script:" << left;
  // Emptied so that the destructor does not report the same steps again.
  script_.clear();
}

std::string NodeConfigLine(int board_type, int minutes, int colour_allowed) {
  // NodeConfigLine(2, 30) starts with "30,3,2,1,".
  return std::to_string(minutes) + ",3," + std::to_string(board_type) + "," + std::to_string(colour_allowed) +
         ",\"SYSOP\",\"Test Board\",\"COM1\",0,\"C:\\BOARD\\\",1,\"C:\\LIST\\\",1,\"C:\\ADV\\\",1,"
         "\"C:\\LIST\\\",1,\"C:\\DOWNLIST\\\"\r\n";
}

std::string DorinfoFile(const std::string& first, const std::string& last, const std::string& port_line,
                        const std::string& speed_line, const std::string& graphics, int minutes) {
  const std::string lines[] = {"TEST BBS", "SYSOP", "", port_line, speed_line, "0", first, last,
                               "CITY, ST", graphics, "100", std::to_string(minutes)};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace vinta::testing
