// The door's publication of its node for the sysop, as the program assembles it:
// the node's socket opened at the session's first report, the status file kept up
// to date, and a problem told once on the sysop's channel.
#pragma once

#include <functional>
#include <string>

#include "platform/caller_line.h"
#include "platform/node_status.h"
#include "platform/screen_publisher.h"

namespace vinta::platform {

class NodePublication {
 public:
  // run_directory: where the node is published; lines: where the caller is; tell:
  // the sysop's channel for a line about a problem.
  NodePublication(ScreenPublisher& publisher, std::string run_directory, const CallerLines& lines,
                  std::function<void(const std::string&)> tell);

  // Publishes the status, opening the node first when it is the first; port is the
  // session's COM port, 0 when it has no line, and names the status's line.
  void Status(NodeStatus status, int port);

 private:
  // Tells a problem, once.
  void Complain(const std::string& what, const std::string& problem);

  ScreenPublisher& publisher_;
  std::string run_directory_;
  const CallerLines& lines_;
  std::function<void(const std::string&)> tell_;
  bool tried_ = false;
  std::string last_problem_;
};

}  // namespace vinta::platform
