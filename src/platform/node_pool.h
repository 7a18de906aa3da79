// A range of nodes that the doors of one service share: each door takes the lowest
// node that no live door holds, by the lock that tells the sysop's watch a live door.
#pragma once

#include <memory>
#include <string>

#include "platform/node_lock.h"

namespace vinta::platform {

struct NodeClaim {
  std::string node;                // the node taken; empty when every one is held
  std::unique_ptr<NodeLock> lock;  // its lock, held for as long as the door lives
  std::string problem;             // why no node could be asked for: the run directory or a lock file
};

// Takes the lowest node of first..last in the run directory (made private if need be).
NodeClaim ClaimFreeNode(const std::string& directory, int first, int last);

}  // namespace vinta::platform
