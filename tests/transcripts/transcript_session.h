// One recorded session: the demo board copied into a scenario's board directory,
// the few files a case adds, the script, and what the session showed and wrote.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "support/door_scenario.h"
#include "transcripts/recording.h"

namespace vinta::testing {

class TranscriptSession {
 public:
  TranscriptSession();

  // Node 1's caller on COM1 at 2400 baud, with the board's graphics answer and minutes.
  void RemoteCaller(const std::string& graphics = "2", int minutes = 45);
  // The caller types text and Enter.
  void Enter(const std::string& text) { scenario.CallerTypes(text + "\r"); }
  // The caller's answers, each followed by Enter, one a wait.
  void Answers(std::initializer_list<std::string> answers) {
    for (const std::string& answer : answers) Enter(answer);
  }

  // Something of this host in the outputs (a port the system picked): the placeholder
  // stands for it in the recordings.
  void Placeholder(const std::string& actual, const std::string& placeholder);
  // What the caller received, when it is not the scenario's fake line (a socket).
  void CallerBytesFrom(std::function<std::string()> received) { received_ = std::move(received); }
  // Runs at every wait for input, after the screen is noted.
  void AtEveryWait(std::function<void()> action) { wait_actions_.push_back(std::move(action)); }
  // An output of the case's own (a command's standard output, a watcher's bytes).
  void AddOutput(const std::string& name, const std::string& bytes) { extra_[name] = bytes; }

  // The board as it is now is what the session starts from; the screen is noted
  // from here on. Run does it; a case that runs no door calls it itself.
  void Begin();
  // Begin, and the door's session (or what runs the door instead: the maintenance menu).
  void Run(const std::function<void()>& instead = {});

  // Everything recorded, the host's own names replaced by their placeholders.
  Outputs Result() const;

  DoorScenario scenario;

 private:
  void NoteScreen();
  std::string ChangedFiles() const;
  std::map<std::string, std::string> BoardFiles() const;

  std::map<std::string, std::string> before_;
  std::vector<std::pair<std::string, std::string>> placeholders_;
  std::function<std::string()> received_;
  std::vector<std::function<void()>> wait_actions_;
  Outputs extra_;
  std::string screens_;
  std::string last_screen_;
  int screen_count_ = 0;
  bool door_ran_ = false;
};

}  // namespace vinta::testing
