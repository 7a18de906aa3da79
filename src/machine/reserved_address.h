// Which network addresses a caller may be connected to when only the public
// internet is allowed: none that IANA's special-purpose registries set aside
// (this host, private networks, link-local, multicast, documentation, ...).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vinta::machine {

// An IPv4 address in host order (127.0.0.1 is 0x7f000001).
bool IsPublicIpv4(std::uint32_t address);
// An IPv6 address in network order. An IPv4 address carried in one (mapped,
// NAT64, 6to4) is judged as that IPv4 address.
bool IsPublicIpv6(const std::array<std::uint8_t, 16>& address);
// The IPv4 address an IPv6 address carries (mapped, NAT64, 6to4), which is where a
// connection to it ends up; nothing for any other.
std::optional<std::uint32_t> CarriedIpv4(const std::array<std::uint8_t, 16>& address);

}  // namespace vinta::machine
