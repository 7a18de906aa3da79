#include "platform/node_publication.h"

#include <sys/stat.h>

#include <iostream>

#include "machine/control_bytes.h"
#include "platform/run_directory.h"

namespace vinta::platform {
namespace {

bool StandardErrorIsStandardOutput() {
  struct stat error_file {}, output_file {};
  return fstat(2, &error_file) == 0 && fstat(1, &output_file) == 0 && error_file.st_dev == output_file.st_dev &&
         error_file.st_ino == output_file.st_ino;
}

}  // namespace

NodePublication::NodePublication(ScreenPublisher& publisher, std::string run_directory, const CallerLines& lines)
    : publisher_(publisher),
      run_directory_(std::move(run_directory)),
      lines_(lines),
      // Standard error is the board's log as a rule, but not when it is the caller's line.
      quiet_(lines.Choice(0).on_standard_streams() && StandardErrorIsStandardOutput()) {}

void NodePublication::Status(NodeStatus status, int port) {
  if (!tried_) {
    tried_ = true;
    Complain("node " + status.node + " runs unwatched: ", publisher_.Open(run_directory_, status.node));
  }
  status.line = lines_.Name(port);
  Complain("the node's status: ", publisher_.SetStatus(status));
}

void NodePublication::Complain(const std::string& what, const std::string& problem) {
  if (problem.empty() || quiet_ || problem == last_problem_) return;
  last_problem_ = problem;
  // The node's name comes from the board's command line or drop file.
  std::cerr << "bbsvinta: " << machine::TerminalText(what + problem) << std::endl;
}

}  // namespace vinta::platform
