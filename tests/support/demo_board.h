// The demo board of the source tree in a temporary directory, with a remote caller
// on any node: the fixture of the end-to-end runs of many doors at once.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vinta::testing {

class DemoBoard {
 public:
  // Copies source_dir/demo.
  explicit DemoBoard(const std::string& source_dir);

  const TempDir& dir() const { return dir_; }
  const std::string& path() const { return dir_.path(); }
  // Writes the node's VINTA<node>.DEF (the demo's node setup) and its
  // DORINFO<node>.DEF: the caller on COM1 at 19200 baud with an hour left.
  void SetCaller(int node, const std::string& first_name, const std::string& last_name) const;
  // The environment additions of a door on this board whose caller's modem is
  // modem_device; local is VINTA_LOCAL (none, or the sysop's terminal).
  std::vector<std::string> Environment(const std::string& modem_device, const std::string& local = "none") const;

  // Held while a pty is made and a process forked: a pty master is not yet
  // close-on-exec right after it is opened, and a child forked meanwhile would keep
  // it open, so that closing it would no longer hang up that line.
  std::mutex& spawn_mutex() { return spawn_mutex_; }

 private:
  TempDir dir_;
  std::string node_setup_;
  std::mutex spawn_mutex_;
};

}  // namespace vinta::testing
