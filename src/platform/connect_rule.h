// The one rule for every connection that the door and its commands make to a
// listed board, the caller's (O)pen and the sysop's --probe alike: which addresses
// a reach allows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/connect_setting.h"

struct sockaddr;

namespace vinta::platform {

class ConnectRule {
 public:
  // Under kPublic this host's interface addresses are read now (getifaddrs), so a
  // rule is made just before the connects it judges, and knows an address added
  // to an interface since the door started. Throws std::system_error when they
  // cannot be read.
  explicit ConnectRule(ConnectReach reach);

  // kAny: every address. kPublic: the public internet's (machine/reserved_address.h)
  // but none of this host's own, where a service bound to every address would
  // answer. kOff: none. An IPv4 address carried in an IPv6 one is judged as the
  // IPv4 address.
  bool Allows(const sockaddr& address) const;

  // A host written as a numeric address (an IPv6 one without its brackets) is
  // judged as that address, read as the connect reads it; a name is allowed, to be
  // judged by its addresses once it is looked up.
  bool AllowsLiteral(const std::string& host) const;

  // Every address of a host counts: a name with one public address and one on the
  // sysop's network could otherwise lead there.
  bool AllowsAll(const std::vector<std::string>& addresses) const;

 private:
  bool PublicAndNotOwn(std::uint32_t address) const;
  bool PublicAndNotOwn(const std::array<std::uint8_t, 16>& address) const;

  ConnectReach reach_;
  std::vector<std::uint32_t> own_ipv4_;
  std::vector<std::array<std::uint8_t, 16>> own_ipv6_;
};

}  // namespace vinta::platform
