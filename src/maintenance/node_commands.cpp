/*
 * Carries out --nodes, which lists the running nodes, and --watch, which attaches to one of them;
 * without either argument it gives no result, so that the caller can go on. A node counts as
 * running while its .lock file in the run directory is held, and its .status and .sock files are
 * found there by the same node name. Both commands first enter the board's directory and have the
 * run directory checked. Messages go to the report stream, and the result is 0 or 1.
 */
#include "maintenance/node_commands.h"

#include <algorithm>

#include "machine/control_bytes.h"
#include "maintenance/command_line.h"
#include "maintenance/node_list.h"
#include "platform/node_lock.h"
#include "platform/node_status.h"
#include "platform/run_directory.h"
#include "platform/start_files.h"
#include "platform/watch_client.h"
#include "sys/string_helpers.h"

namespace vinta::maintenance {
namespace {

using platform::WatchOutcome;

// The lock decides, not the presence of files: a node whose files are still there but whose lock
// nobody holds is left out.
std::vector<std::string> LiveNodes(const std::string& directory) {
  std::vector<std::string> live;
  for (const std::string& node : platform::NodesInDirectory(directory))
    if (platform::NodeLock::Held(platform::NodeFilePath(directory, node, ".lock"))) live.push_back(node);
  return live;
}

// The node names and the run directory come from the file system, and the watch's
// outcome carries a caller's texts: none may act on the sysop's terminal.
std::string Shown(const std::string& text) { return machine::TerminalText(text); }

int ListNodes(const std::string& directory, std::ostream& report) {
  std::vector<std::string> live = LiveNodes(directory);
  if (live.empty()) {
    report << NoNodeRunningText(directory);
    return 0;
  }
  // One reading of the clock serves the whole list, so that its lines are all reckoned from the
  // same moment.
  long now = platform::EpochSeconds();
  report << NodeListHeading();
  for (const std::string& node : live)
    report << NodeListLine(node, platform::ReadStatusFile(platform::NodeFilePath(directory, node, ".status")), now);
  return 0;
}

// The node to watch: the one named, or the only one running.
std::optional<std::string> ChosenNode(const std::string& named, const std::string& directory, std::ostream& report) {
  // A typed name is only upper-cased here, so "a" means node "A"; whether that node runs is for
  // Watch to find out. With no name, exactly one running node is needed: none or several are
  // reported, and the empty result makes Watch return 1.
  if (!named.empty()) {
    std::string node = named;
    sys::UpperCase(node);
    return node;
  }
  std::vector<std::string> live = LiveNodes(directory);
  if (live.size() == 1) return live.front();
  if (live.empty()) {
    report << "bbsvinta: no node is running (" << Shown(directory) << ").\n";
  } else {
    report << "bbsvinta: " << live.size() << " nodes are running; name one, as in bbsvinta --watch "
           << Shown(live.front()) << " (see bbsvinta --nodes).\n";
  }
  return std::nullopt;
}

int Watch(const std::string& named, const platform::RunDirectoryCheck& checked, const std::string& directory, int in,
          int out, std::ostream& report) {
  std::optional<std::string> chosen = ChosenNode(named, directory, report);
  if (!chosen) return 1;
  // This form is for showing. The paths are built from the name as chosen, since a filtered one
  // could point to a different file.
  const std::string node = Shown(*chosen);
  // A node without a door is reported here before any connection is tried. The door can still end
  // after this test, so the outcome kNotRunning has to be handled as well.
  if (!platform::NodeLock::Held(platform::NodeFilePath(directory, *chosen, ".lock"))) {
    report << "bbsvinta: node " << node << " is not running (" << Shown(directory) << ").\n";
    return 1;
  }
  WatchOutcome outcome =
      platform::WatchNode(platform::NodeFilePath(directory, *chosen, ".sock"), checked.owner, node, in, out);
  // How the session ended and why the door refused are the door's words, which carry a caller's texts.
  std::string detail = outcome.detail.empty() ? "" : ": " + Shown(outcome.detail);
  // Detaching and the session's own end count as success, 0; a lost, refused or absent node gives
  // 1.
  switch (outcome.kind) {
    case WatchOutcome::Kind::kDetached: report << "Detached from node " << node << "; the session goes on.\n"; return 0;
    case WatchOutcome::Kind::kEnded:
      report << "The session on node " << node << " has ended" << detail << ".\n";
      return 0;
    case WatchOutcome::Kind::kLost:
      report << "Lost node " << node << ": its door ended without a word (killed?) or dropped this watcher for"
             << " falling behind" << detail << ".\n";
      return 1;
    case WatchOutcome::Kind::kRefused:
      report << "bbsvinta: node " << node << " refused to be watched" << detail << ".\n";
      return 1;
    case WatchOutcome::Kind::kNotRunning:
      report << "bbsvinta: node " << node << " is not running" << detail << ".\n";
      return 1;
  }
  return 1;
}

}  // namespace

std::optional<int> NodeCommand(const std::vector<std::string>& arguments,
                               const platform::EnvironmentLookup& environment, int in, int out, std::ostream& report) {
  auto named = std::find_if(arguments.begin(), arguments.end(),
                            [](const std::string& argument) { return argument == "--watch" || argument == "--nodes"; });
  if (named == arguments.end()) return std::nullopt;
  const std::string& command = *named;
  // Only the command word is taken out, and the order of the others is kept: "--board X --watch 2"
  // is read as "--board X 2". A second command word would stay among them.
  std::vector<std::string> rest(arguments.begin(), named);
  rest.insert(rest.end(), named + 1, arguments.end());
  const CommandLine options = ReadCommandLine(rest);
  // The command line reader has already given the whole answer, so no directory is entered; the
  // result is 1 only when there is error text.
  if (options.answer.answered) {
    report << options.answer.output << options.answer.error;
    return options.answer.error.empty() ? 0 : 1;
  }
  if (!options.board.empty()) {
    const std::string problem = platform::EnterDirectory(options.board);
    if (!problem.empty()) {
      report << "bbsvinta: --board " << Shown(options.board) << ": " << problem << "\n";
      return 1;
    }
  }
  // This has to follow the move into --board, because the run directory is worked out from, and
  // checked against, the directory the program is in by then.
  const std::string board_directory = platform::CurrentDirectory();
  const std::string directory = platform::RunDirectoryPath(WithSettings(options, environment), board_directory);
  // The door refuses to publish in such a directory, so whatever is in it was put
  // there by somebody else.
  platform::RunDirectoryCheck checked = platform::CheckRunDirectory(directory, board_directory);
  if (!checked.problem.empty()) {
    report << "bbsvinta: cannot trust the run directory " << Shown(checked.problem) << ".\n";
    return 1;
  }
  if (command == "--nodes") return ListNodes(directory, report);
  // The rest of the command line is the node's name, and an empty one leaves the choice to
  // ChosenNode.
  return Watch(options.tail, checked, directory, in, out, report);
}

}  // namespace vinta::maintenance
