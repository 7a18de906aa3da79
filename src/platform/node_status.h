// What a running door tells about its session for the sysop's list of nodes: kept in
// a small file beside the node's socket, so that the list never waits for a busy door.
#pragma once

#include <optional>
#include <string>

namespace vinta::platform {

struct NodeStatus {
  std::string node;
  std::string caller;
  std::string line;           // the caller's line: "stdio", "COM1 /dev/ttyS0", "local" ...
  std::string started;        // HH:MM
  std::string where;          // menu, search, download, listing, chat ...
  std::string address;        // the caller's: a socket's peer or REMOTE_ADDR, "" when not known
  long seconds_left = 0;      // the session's time left when the status was written
  bool clock_running = true;  // false while time is not charged (sysop chat)
  long written_at = 0;        // seconds since the epoch
  long pid = 0;

  // The minutes left at now (seconds since the epoch), as the status line counts them.
  long MinutesLeft(long now) const;
};

// The status as lines of name=value.
std::string StatusText(const NodeStatus& status);
// The status of such text; unknown names are skipped, missing ones keep their defaults.
NodeStatus ParseStatus(const std::string& text);

// Replaces the file at path with the status in one step (a reader never sees half of
// it); "" or why it failed.
std::string WriteStatusFile(const std::string& path, const NodeStatus& status);
// What the status file of a node gave: its status, nothing yet (a door that is
// starting), or why it cannot be read (not a regular file, too large ...).
struct StatusFile {
  std::optional<NodeStatus> status;
  std::string problem;  // "" when the file is read or missing
};
StatusFile ReadStatusFile(const std::string& path);

// Seconds since the epoch now.
long EpochSeconds();

}  // namespace vinta::platform
