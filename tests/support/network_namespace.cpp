#include "support/network_namespace.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace vinta::testing {
namespace {

// The kernel's request to add an IPv6 address (linux/ipv6.h, which clashes with
// netinet/in.h).
struct Ipv6AddressRequest {
  in6_addr address;
  std::uint32_t prefix_length;
  int interface_index;
};

std::string SystemWhy(const std::string& what) { return what + ": " + std::strerror(errno); }

// Runs one ioctl on a fresh socket of the family; why not, when it fails.
template <typename Request>
std::string Control(int family, unsigned long request, Request& argument, const std::string& what) {
  const int fd = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return SystemWhy(what);
  const int result = ioctl(fd, request, &argument);
  const std::string why = result == 0 ? "" : SystemWhy(what);
  close(fd);
  return why;
}

std::string LoopbackUp() {
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  std::string why = Control(AF_INET, SIOCGIFFLAGS, request, "SIOCGIFFLAGS lo");
  if (!why.empty()) return why;
  request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
  return Control(AF_INET, SIOCSIFFLAGS, request, "SIOCSIFFLAGS lo");
}

// An IPv4 address of its own on an alias of the loopback (lo:1, lo:2 ...), a /32.
std::string AddIpv4(const in_addr& address, int alias) {
  ifreq request{};
  std::strncpy(request.ifr_name, ("lo:" + std::to_string(alias)).c_str(), IFNAMSIZ - 1);
  sockaddr_in socket_address{};
  socket_address.sin_family = AF_INET;
  socket_address.sin_addr = address;
  std::memcpy(&request.ifr_addr, &socket_address, sizeof socket_address);
  std::string why = Control(AF_INET, SIOCSIFADDR, request, std::string("SIOCSIFADDR ") + request.ifr_name);
  if (!why.empty()) return why;
  socket_address.sin_addr.s_addr = INADDR_BROADCAST;
  std::memcpy(&request.ifr_netmask, &socket_address, sizeof socket_address);
  return Control(AF_INET, SIOCSIFNETMASK, request, std::string("SIOCSIFNETMASK ") + request.ifr_name);
}

// Whether a socket can be bound to the address: the kernel takes an IPv6 address
// for its own only once the address's set-up work has run, a moment after it is
// added (sooner or later as the machine is loaded), and drops connections to it
// before then.
bool Bindable(const in6_addr& address) {
  const int fd = socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in6 socket_address{};
  socket_address.sin6_family = AF_INET6;
  socket_address.sin6_addr = address;
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&socket_address), sizeof socket_address) == 0;
  close(fd);
  return bound;
}

std::string AddIpv6(const in6_addr& address) {
  Ipv6AddressRequest request{address, 128, static_cast<int>(if_nametoindex("lo"))};
  const std::string why = Control(AF_INET6, SIOCSIFADDR, request, "SIOCSIFADDR lo (IPv6)");
  if (!why.empty()) return why;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Bindable(address)) {
    if (std::chrono::steady_clock::now() > deadline) return "the IPv6 address of lo is not usable after 10 s";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return "";
}

std::string Configure(const std::vector<std::string>& own_addresses) {
  std::string why = LoopbackUp();
  int alias = 0;
  for (const std::string& text : own_addresses) {
    if (!why.empty()) return why;
    in_addr v4{};
    in6_addr v6{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
      why = AddIpv4(v4, ++alias);
    } else if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
      why = AddIpv6(v6);
    } else {
      why = text + " is no address";
    }
  }
  return why;
}

}  // namespace

std::string InNetworkNamespace(const std::vector<std::string>& own_addresses, const std::function<void()>& body) {
  std::string why;
  // A thread of its own: the namespace goes with it, and the test's other threads
  // stay where they were.
  std::thread([&] {
    if (unshare(CLONE_NEWNET) != 0) {
      why = SystemWhy("unshare(CLONE_NEWNET)");
      return;
    }
    const std::string trouble = Configure(own_addresses);
    if (trouble.empty()) {
      body();
    } else {
      ADD_FAILURE() << "the namespace's loopback: " << trouble;
    }
  }).join();
  return why;
}

EveryAddressListener::EveryAddressListener() {
  fd_ = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const int v6_only = 0;
  sockaddr_in6 address{};
  address.sin6_family = AF_INET6;
  address.sin6_addr = in6addr_any;
  socklen_t length = sizeof address;
  if (fd_ < 0 || setsockopt(fd_, IPPROTO_IPV6, IPV6_V6ONLY, &v6_only, sizeof v6_only) != 0 ||
      bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 64) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot listen on every address");
  port_ = ntohs(address.sin6_port);
}

EveryAddressListener::~EveryAddressListener() { close(fd_); }

int EveryAddressListener::TakeConnections() {
  int taken = 0;
  for (int fd; (fd = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++taken) close(fd);
  return taken;
}

}  // namespace vinta::testing
