/*
 * Decides whether an address may be connected to, by the reach and, under kPublic, by this host's
 * interface addresses gathered in the constructor. AllowsAll puts each address to AllowsLiteral,
 * which parses the text and passes the result to Allows. There the address family picks the
 * PublicAndNotOwn overload, which wants the address public and not among the gathered ones.
 */
#include "platform/connect_rule.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "machine/reserved_address.h"

namespace vinta::platform {
namespace {

std::uint32_t Ipv4Of(const sockaddr& address) {
  return ntohl(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr);
}

std::array<std::uint8_t, 16> Ipv6Of(const sockaddr& address) {
  std::array<std::uint8_t, 16> bytes{};
  std::memcpy(bytes.data(), reinterpret_cast<const sockaddr_in6&>(address).sin6_addr.s6_addr, bytes.size());
  return bytes;
}

}  // namespace

ConnectRule::ConnectRule(ConnectReach reach) : reach_(reach) {
  if (reach != ConnectReach::kPublic) return;
  ifaddrs* found = nullptr;
  if (getifaddrs(&found) != 0) throw std::system_error(errno, std::generic_category(), "getifaddrs");
  // Frees the list on every way out, also when a push_back throws.
  const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> held(found, freeifaddrs);
  for (const ifaddrs* entry = found; entry != nullptr; entry = entry->ifa_next) {
    // getifaddrs lists interfaces without an address too, with a null pointer here.
    if (entry->ifa_addr == nullptr) continue;
    if (entry->ifa_addr->sa_family == AF_INET) own_ipv4_.push_back(Ipv4Of(*entry->ifa_addr));
    if (entry->ifa_addr->sa_family == AF_INET6) own_ipv6_.push_back(Ipv6Of(*entry->ifa_addr));
  }
}

bool ConnectRule::PublicAndNotOwn(std::uint32_t address) const {
  return machine::IsPublicIpv4(address) && std::find(own_ipv4_.begin(), own_ipv4_.end(), address) == own_ipv4_.end();
}

bool ConnectRule::PublicAndNotOwn(const std::array<std::uint8_t, 16>& address) const {
  // Comes before the IPv6 tests, so the carried address is looked for in own_ipv4_; its IPv6 form
  // need not be on any interface.
  if (const std::optional<std::uint32_t> carried = machine::CarriedIpv4(address)) return PublicAndNotOwn(*carried);
  return machine::IsPublicIpv6(address) && std::find(own_ipv6_.begin(), own_ipv6_.end(), address) == own_ipv6_.end();
}

bool ConnectRule::Allows(const sockaddr& address) const {
  if (reach_ == ConnectReach::kAny) return true;
  if (reach_ != ConnectReach::kPublic) return false;
  if (address.sa_family == AF_INET) return PublicAndNotOwn(Ipv4Of(address));
  if (address.sa_family == AF_INET6) return PublicAndNotOwn(Ipv6Of(address));
  // An address of another family cannot be judged, so it is refused.
  return false;
}

bool ConnectRule::AllowsLiteral(const std::string& host) const {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  // What getaddrinfo cannot read as a number, the connect takes for a name too.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return true;
  const bool allowed = Allows(*found->ai_addr);
  freeaddrinfo(found);
  return allowed;
}

bool ConnectRule::AllowsAll(const std::vector<std::string>& addresses) const {
  return std::all_of(addresses.begin(), addresses.end(),
                     [this](const std::string& address) { return AllowsLiteral(address); });
}

}  // namespace vinta::platform
