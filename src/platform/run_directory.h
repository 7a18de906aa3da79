// Where running doors publish their nodes for the sysop: one private directory that
// holds, for each node, its socket, its lock and its status file.
#pragma once

#include <string>
#include <vector>

#include "platform/caller_line.h"

namespace vinta::platform {

// VINTA_RUN_DIR when set and not empty, else the board directory's own ".run": each
// board has its nodes to itself, and its sysop finds them wherever he logs in from.
std::string RunDirectoryPath(const EnvironmentLookup& environment, const std::string& board_directory);

// Makes the directory (mode 0700) unless it is there, and makes sure that it is a
// real directory of this user that nobody else can enter: "" when it is, else why not.
// A directory of ours with looser modes is made private; one of another user is refused.
std::string MakePrivateDirectory(const std::string& path);

// What the sysop's commands make of a run directory that they did not make: the door's
// rule, without putting anything right. It must be a real directory (not a symbolic
// link) that only its owner may enter, and its owner must be this user, except that
// root may use the directory of the board directory's owner (root watching the board
// user's doors), whether it is the board's own .run or one that VINTA_RUN_DIR names.
// A directory that is not there holds no running node.
struct RunDirectoryCheck {
  bool missing = false;
  std::string problem;  // why it is refused, "path: why"; "" when it may be used
  unsigned owner = 0;   // whose directory it is, when it may be used
};
RunDirectoryCheck CheckRunDirectory(const std::string& path, const std::string& board_directory);

// The files of a node in the directory, by suffix: ".sock", ".lock", ".status". The
// node's name is kept where it is a letter, a digit, '-' or '_' and written as %XX
// elsewhere, so that any node identifier makes one plain file name.
std::string NodeFilePath(const std::string& directory, const std::string& node, const std::string& suffix);

// The nodes that have a lock file in the directory, in name order.
std::vector<std::string> NodesInDirectory(const std::string& directory);

}  // namespace vinta::platform
