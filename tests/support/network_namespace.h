// A network namespace of a test's own, for addresses that this host must hold but
// the machine it runs on does not: what the test makes in it (sockets, threads,
// programs) sees only its loopback, and no packet leaves it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vinta::testing {

// Runs body on a thread that has unshared its network namespace: the loopback is
// up and holds, besides 127.0.0.1 and ::1, each of own_addresses (IPv4 or IPv6
// texts, each as a single address). Why not, when the namespace cannot be made
// (it takes root); empty otherwise. A loopback that cannot be set up fails the
// test, and body is not run.
std::string InNetworkNamespace(const std::vector<std::string>& own_addresses, const std::function<void()>& body);

// A TCP listener on every address of its namespace, IPv4 and IPv6, as a service
// bound to 0.0.0.0 and :: is, on a port the system picks.
class EveryAddressListener {
 public:
  EveryAddressListener();
  ~EveryAddressListener();
  EveryAddressListener(const EveryAddressListener&) = delete;
  EveryAddressListener& operator=(const EveryAddressListener&) = delete;
  int port() const { return port_; }
  // How many connections have come in and are waiting to be accepted; they are
  // accepted and closed.
  int TakeConnections();

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace vinta::testing
