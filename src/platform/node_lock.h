// The lock that a live door holds on its node: it tells a live door from the files
// a killed one left behind, without a race between two doors of one node.
#pragma once

#include <string>

#include "platform/descriptor.h"

namespace vinta::platform {

class NodeLock {
 public:
  // Takes the lock file at path (made when missing) for this process; the lock goes
  // with the process, however it ends. Check taken() and problem().
  explicit NodeLock(const std::string& path);
  bool taken() const { return lock_.valid(); }
  // Why the lock was not taken: another live door holds it (with its process id),
  // or the file cannot be used.
  const std::string& problem() const { return problem_; }
  // The lock was not taken because a live door holds it.
  bool held_by_another() const { return held_by_another_; }

  // True when a live process holds the lock file at path; nothing is taken to find out.
  static bool Held(const std::string& path);

 private:
  Descriptor lock_;
  std::string problem_;
  bool held_by_another_ = false;
};

}  // namespace vinta::platform
