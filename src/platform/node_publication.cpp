/*
 * Passes the session's status on to the publisher, adding the caller's line and address. The first
 * report also opens the node, and problems from either step go through Complain.
 */
#include "platform/node_publication.h"

#include "platform/run_directory.h"

namespace vinta::platform {

NodePublication::NodePublication(ScreenPublisher& publisher, std::string run_directory, const CallerLines& lines,
                                 std::function<void(const std::string&)> tell)
    : publisher_(publisher), run_directory_(std::move(run_directory)), lines_(lines), tell_(std::move(tell)) {}

void NodePublication::Status(NodeStatus status, int port) {
  if (!tried_) {
    // Set before the attempt, so a node that fails to open is not tried again.
    tried_ = true;
    Complain("node " + status.node + " runs unwatched: ", publisher_.Open(run_directory_, status.node));
  }
  status.line = lines_.Name(port);
  if (port != 0) status.address = lines_.CallerAddress();
  Complain("the node's status: ", publisher_.SetStatus(status));
}

void NodePublication::Complain(const std::string& what, const std::string& problem) {
  // Only the latest problem is remembered and success does not clear it: A, success, A is told
  // once, but A, B, A three times.
  if (problem.empty() || problem == last_problem_) return;
  last_problem_ = problem;
  tell_(what + problem);
}

}  // namespace vinta::platform
