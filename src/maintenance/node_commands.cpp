/*
 * Answers two command-line requests about running nodes: a table of them, or a live watch on one.
 * Both find nodes through files in the run directory, where a held lock file marks a node as
 * running, a status file fills the table and a socket carries the watch. NodeCommand picks the
 * request and returns its exit code, while explanations and errors go to the report stream.
 */
#include "maintenance/node_commands.h"

#include <iomanip>

#include "platform/node_lock.h"
#include "platform/node_status.h"
#include "platform/run_directory.h"
#include "platform/watch_client.h"
#include "sys/string_helpers.h"

namespace vinta::maintenance {
namespace {

using platform::WatchOutcome;

// A node's files alone do not make it live: its lock must be held at this moment. The result is a
// snapshot, and a node may start or end right after it.
std::vector<std::string> LiveNodes(const std::string& directory) {
  std::vector<std::string> live;
  for (const std::string& node : platform::NodesInDirectory(directory))
    if (platform::NodeLock::Held(platform::NodeFilePath(directory, node, ".lock"))) live.push_back(node);
  return live;
}

int ListNodes(const std::string& directory, std::ostream& report) {
  std::vector<std::string> live = LiveNodes(directory);
  if (live.empty()) {
    report << "No node is running (" << directory << ").\n";
    // Finding no node is a valid answer to a listing, so the exit code is still 0.
    return 0;
  }
  // Read once, so the minutes left in all rows are reckoned from the same moment.
  long now = platform::EpochSeconds();
  // A width holds for the next item only and is a minimum: a caller's name of 30 characters is not
  // cut but pushes the rest of its row 4 columns to the right. The rows below must repeat these
  // widths to stay under their headings.
  report << std::left << std::setw(6) << "Node" << std::setw(26) << "Caller" << std::setw(22) << "Line"
         << std::setw(9) << "Started" << std::right << std::setw(5) << "Left" << "  Where\n";
  for (const std::string& node : live) {
    std::optional<platform::NodeStatus> status =
        platform::ReadStatusFile(platform::NodeFilePath(directory, node, ".status"));
    // Left alignment is set again for each row, because the row before ended in right alignment
    // for its minutes.
    report << std::left << std::setw(6) << node;
    // The lock is held but no status could be had, so the row ends after the node's name.
    if (!status) {
      report << "(starting)\n";
      continue;
    }
    report << std::setw(26) << status->caller << std::setw(22) << status->line << std::setw(9) << status->started
           << std::right << std::setw(5) << status->MinutesLeft(now) << "  " << status->where << "\n";
  }
  return 0;
}

// The node to watch: the one named, or the only one running.
std::optional<std::string> ChosenNode(const std::vector<std::string>& arguments, const std::string& directory,
                                      std::ostream& report) {
  // A named node is taken as typed, apart from upper case; whether it runs is left to Watch. With
  // no name, one live node is chosen without asking, while none or several give a message and no
  // node.
  if (arguments.size() > 1) {
    std::string node = arguments[1];
    sys::UpperCase(node);
    return node;
  }
  std::vector<std::string> live = LiveNodes(directory);
  if (live.size() == 1) return live.front();
  if (live.empty()) {
    report << "bbsvinta: no node is running (" << directory << ").\n";
  } else {
    report << "bbsvinta: " << live.size() << " nodes are running; name one, as in bbsvinta --watch " << live.front()
           << " (see bbsvinta --nodes).\n";
  }
  return std::nullopt;
}

int Watch(const std::vector<std::string>& arguments, const std::string& directory, int in, int out,
          std::ostream& report) {
  std::optional<std::string> node = ChosenNode(arguments, directory, report);
  if (!node) return 1;
  // Tested here because a named node has not been checked yet. The node can still end between this
  // test and the connection, which is why the outcomes below include not running as well.
  if (!platform::NodeLock::Held(platform::NodeFilePath(directory, *node, ".lock"))) {
    report << "bbsvinta: node " << *node << " is not running (" << directory << ").\n";
    return 1;
  }
  WatchOutcome outcome = platform::WatchNode(platform::NodeFilePath(directory, *node, ".sock"), *node, in, out);
  // The colon comes with the detail, so an outcome without one reads as a plain sentence.
  std::string detail = outcome.detail.empty() ? "" : ": " + outcome.detail;
  // Exit code 0 means the watch ended in an orderly way, by detaching or with the session; the
  // other outcomes give 1.
  switch (outcome.kind) {
    case WatchOutcome::Kind::kDetached:
      report << "Detached from node " << *node << "; the session goes on.\n";
      return 0;
    case WatchOutcome::Kind::kEnded:
      report << "The session on node " << *node << " has ended" << detail << ".\n";
      return 0;
    case WatchOutcome::Kind::kLost:
      report << "Lost node " << *node << ": its door ended without a word (killed?) or dropped this watcher for"
             << " falling behind" << detail << ".\n";
      return 1;
    case WatchOutcome::Kind::kRefused:
      report << "bbsvinta: node " << *node << " refused to be watched" << detail << ".\n";
      return 1;
    case WatchOutcome::Kind::kNotRunning:
      report << "bbsvinta: node " << *node << " is not running" << detail << ".\n";
      return 1;
  }
  return 1;
}

}  // namespace

std::optional<int> NodeCommand(const std::vector<std::string>& arguments, const platform::EnvironmentLookup& environment,
                               int in, int out, std::ostream& report) {
  // No value means the arguments are not for this function, which differs from a command that ran
  // and failed with 1. The empty test must come first, since arguments[0] needs an element.
  if (arguments.empty() || (arguments[0] != "--watch" && arguments[0] != "--nodes")) return std::nullopt;
  std::string directory = platform::RunDirectoryPath(environment);
  if (arguments[0] == "--nodes") return ListNodes(directory, report);
  return Watch(arguments, directory, in, out, report);
}

}  // namespace vinta::maintenance
