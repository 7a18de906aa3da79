// A network namespace for one program that a test starts, made in the program's
// own process before it runs: a loopback of its own and nothing else, and on it a
// name server that takes every query and never answers. A mount namespace of its
// own lays the test's /etc/resolv.conf (naming that server alone) and
// /etc/nsswitch.conf (hosts from the hosts file, then that server) over the
// system's, so that no lookup of the program reaches any other name server.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "support/temp_dir.h"

namespace vinta::testing {

class SilentNameServer {
 public:
  SilentNameServer();

  // Why no such namespace can be made here (not root, no namespaces); empty when
  // one can.
  static std::string Unavailable();

  // For DoorProcess::Streams::in_child: makes the namespace and starts the name
  // server, in the child before it runs the program. A step that fails ends the
  // child with 124 and says why on its standard error.
  std::function<void()> Entry() const;

  // The queries that reached the name server so far.
  std::size_t Queries() const;

 private:
  TempDir files_;
  std::string resolv_conf_;
  std::string nsswitch_conf_;
  std::string queries_;
};

}  // namespace vinta::testing
