/*
 * Settles a start in a fixed order: the line setting, the drop file, the board directory, then the
 * node. The first step that fails ends it with a refusal, and later steps are not tried. The steps
 * fill one DoorStart, which carries the tail, the request and any node lock back to the caller.
 */
#include "maintenance/door_start.h"

#include "platform/node_pool.h"
#include "platform/run_directory.h"
#include "platform/start_files.h"

namespace vinta::maintenance {
namespace {

// Builds a fresh DoorStart, so nothing settled before the refusal goes back with it.
DoorStart Refused(const std::string& why, bool with_usage = false) {
  DoorStart start;
  start.refusal = why;
  start.with_usage = with_usage;
  return start;
}

std::string Trouble(const std::string& what, const std::string& why) { return what + ": " + why; }

// The lowest free node of the range; all of them taken makes the start a busy one.
std::string ChooseNode(const NodeRange& nodes, const platform::EnvironmentLookup& environment, DoorStart& start) {
  platform::NodeClaim claim = platform::ClaimFreeNode(
      platform::RunDirectoryPath(environment, platform::CurrentDirectory()), nodes.first, nodes.last);
  const std::string range = std::to_string(nodes.first) + "-" + std::to_string(nodes.last);
  if (!claim.problem.empty()) return Trouble("cannot choose a node of " + range, claim.problem);
  start.request.NodeOneDefaults = true;
  // A full range is no refusal: with 2-5 all taken, AllNodesBusy is set and the tail becomes "2",
  // the first node; with only 2 taken it becomes "3".
  start.request.AllNodesBusy = claim.node.empty();
  start.tail = start.request.AllNodesBusy ? std::to_string(nodes.first) : claim.node;
  start.node_lock = std::move(claim.lock);
  return "";
}

}  // namespace

std::string RefusalOutput(const DoorStart& start) {
  return start.with_usage ? RefusalText(start.refusal) : "bbsvinta: " + start.refusal + "\n";
}

DoorStart SettleStart(const CommandLine& command, const platform::EnvironmentLookup& environment) {
  const std::string line_problem = platform::LineSettingProblem(environment);
  if (!line_problem.empty()) return Refused(line_problem, true);
  DoorStart start;
  start.tail = command.tail;
  if (!command.drop_file.empty()) {
    // Named from where the door was started, before it enters the board directory.
    start.request.DropFilePath = platform::AbsolutePath(command.drop_file);
    const std::string problem = platform::ReadableFileProblem(start.request.DropFilePath);
    if (!problem.empty()) return Refused(Trouble("--drop-file " + command.drop_file, problem));
  }
  if (!command.board.empty()) {
    const std::string problem = platform::EnterDirectory(command.board);
    if (!problem.empty()) return Refused(Trouble("--board " + command.board, problem));
  }
  // Comes after the board directory is entered, because the run directory's path is worked out
  // with the current directory; an earlier claim would work from another one.
  if (command.nodes) {
    const std::string problem = ChooseNode(*command.nodes, environment, start);
    if (!problem.empty()) return Refused(problem);
  }
  return start;
}

}  // namespace vinta::maintenance
