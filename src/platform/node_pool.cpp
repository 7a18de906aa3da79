/*
 * Tries the lock of each node from first upwards and returns the first one it gets, still locked,
 * in the claim.
 */
#include "platform/node_pool.h"

#include "platform/run_directory.h"

namespace vinta::platform {

NodeClaim ClaimFreeNode(const std::string& directory, int first, int last) {
  NodeClaim claim;
  claim.problem = MakePrivateDirectory(directory);
  if (!claim.problem.empty()) return claim;
  for (int number = first; number <= last; ++number) {
    const std::string node = std::to_string(number);
    auto lock = std::make_unique<NodeLock>(NodeFilePath(directory, node, ".lock"));
    if (lock->taken()) {
      claim.node = node;
      claim.lock = std::move(lock);
      return claim;
    }
    // Only a node held by another door is passed over; any other failure ends the search.
    if (!lock->held_by_another()) {
      claim.problem = lock->problem();
      return claim;
    }
  }
  // Node and problem both empty: no node in the range was free.
  return claim;
}

}  // namespace vinta::platform
