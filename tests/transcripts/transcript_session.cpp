/*
 * Plays one session on a copy of the demo board and gathers what it showed and wrote. The
 * constructor copies the demo, the case then adds its files and keystrokes, and Run takes a
 * snapshot of the board before starting the door. At each wait for input the screen is noted and
 * the case's actions run. Result compares the board with the snapshot and puts placeholders in
 * place of the host's own names, so it belongs after the run.
 */
#include "transcripts/transcript_session.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vinta::testing {

namespace fs = std::filesystem;

namespace {

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

TranscriptSession::TranscriptSession() {
  const fs::path demo = fs::path(VINTA_SOURCE_DIR) / "demo";
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(demo))
    if (entry.is_regular_file())
      scenario.WriteFile(fs::relative(entry.path(), demo).generic_string(), FileBytes(entry.path()));
  // The last character dropped has to be the trailing separator, so that a path below the board
  // reads <board>/NAME and the bare directory is matched too.
  std::string board = scenario.Path("");
  board.pop_back();
  Placeholder(board, "<board>");
}

void TranscriptSession::RemoteCaller(const std::string& graphics, int minutes) {
  scenario.WriteFile("BOARD/DORINFO1.DEF", DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", graphics, minutes));
}

void TranscriptSession::Placeholder(const std::string& actual, const std::string& placeholder) {
  placeholders_.emplace_back(actual, placeholder);
}

void TranscriptSession::Begin() {
  // Files a case writes before this point count as the starting state and don't show in files.txt
  // unless the session changes them.
  before_ = BoardFiles();
  // The callback holds this, so the session must stay where it is while the scenario runs.
  scenario.OnEveryWait([this] {
    NoteScreen();
    for (const std::function<void()>& action : wait_actions_) action();
  });
}

void TranscriptSession::Run(const std::function<void()>& instead) {
  Begin();
  door_ran_ = true;
  if (instead) {
    instead();
  } else {
    scenario.Run();
  }
  // Catches what was drawn after the last wait.
  NoteScreen();
}

void TranscriptSession::NoteScreen() {
  std::string screen = scenario.Screen().Text();
  // Waits showing A, A, B give two screens, not three.
  if (screen == last_screen_) return;
  screens_ += "--- screen " + std::to_string(++screen_count_) + "\n" + screen;
  last_screen_ = std::move(screen);
}

std::map<std::string, std::string> TranscriptSession::BoardFiles() const {
  std::map<std::string, std::string> files;
  const fs::path board = scenario.Path("");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(board))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), board).generic_string()] = FileBytes(entry.path());
  return files;
}

std::string TranscriptSession::ChangedFiles() const {
  const std::map<std::string, std::string> after = BoardFiles();
  std::string text;
  for (const auto& [name, bytes] : after) {
    auto was = before_.find(name);
    // A file rewritten with the same bytes isn't listed.
    if (was != before_.end() && was->second == bytes) continue;
    text += "=== " + name + (was == before_.end() ? " (new, " : " (changed, ") + std::to_string(bytes.size()) +
            " bytes)\n" + Escaped(bytes) + "\n";
  }
  for (const auto& [name, bytes] : before_)
    if (!after.contains(name)) text += "=== " + name + " (removed)\n";
  return text;
}

Outputs TranscriptSession::Result() const {
  Outputs outputs = extra_;
  if (door_ran_) {
    // A source set by CallerBytesFrom takes the place of the scenario's line.
    outputs["caller.bin"] = received_ ? received_() : scenario.Received();
    outputs["screen.txt"] = screens_;
    std::string commands;
    for (const std::string& command : scenario.commands()) commands += command + "\n";
    if (!commands.empty()) outputs["commands.txt"] = commands;
  }
  outputs["files.txt"] = ChangedFiles();
  // Comes last so that it covers every output. Placeholders apply in the order they were added,
  // the board's first.
  for (auto& [name, bytes] : outputs)
    for (const auto& [actual, placeholder] : placeholders_) ReplaceAll(bytes, actual, placeholder);
  return outputs;
}

}  // namespace vinta::testing
