#include "machine/reserved_address.h"

#include <cstddef>

namespace vinta::machine {
namespace {

struct Ipv4Block {
  std::uint32_t start;
  int prefix;
};

constexpr std::uint32_t V4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  return a << 24 | b << 16 | c << 8 | d;
}

// IANA's IPv4 special-purpose registry, multicast and the reserved 240/4 (with
// the broadcast address) besides.
constexpr Ipv4Block kReservedIpv4[] = {
    {V4(0, 0, 0, 0), 8},       {V4(10, 0, 0, 0), 8},      {V4(100, 64, 0, 0), 10},   {V4(127, 0, 0, 0), 8},
    {V4(169, 254, 0, 0), 16},  {V4(172, 16, 0, 0), 12},   {V4(192, 0, 0, 0), 24},    {V4(192, 0, 2, 0), 24},
    {V4(192, 31, 196, 0), 24}, {V4(192, 52, 193, 0), 24}, {V4(192, 88, 99, 0), 24},  {V4(192, 168, 0, 0), 16},
    {V4(192, 175, 48, 0), 24}, {V4(198, 18, 0, 0), 15},   {V4(198, 51, 100, 0), 24}, {V4(203, 0, 113, 0), 24},
    {V4(224, 0, 0, 0), 4},     {V4(240, 0, 0, 0), 4},
};

struct Ipv6Block {
  std::array<std::uint8_t, 16> start;
  int prefix;
};

constexpr Ipv6Block kReservedIpv6[] = {
    {{}, 96},                                    // ::, ::1 and the old IPv4-compatible ::a.b.c.d
    {{0x00, 0x64, 0xff, 0x9b, 0x00, 0x01}, 48},  // 64:ff9b:1::/48, local NAT64
    {{0x01, 0x00}, 64},                          // 100::/64, discard
    {{0x20, 0x01, 0x00, 0x00}, 23},              // 2001::/23, IETF protocol assignments
    {{0x20, 0x01, 0x0d, 0xb8}, 32},              // 2001:db8::/32, documentation
    {{0x3f, 0xff}, 20},                          // 3fff::/20, documentation
    {{0x5f, 0x00}, 16},                          // 5f00::/16, segment routing
    {{0xfc}, 7},                                 // fc00::/7, unique local
    {{0xfe, 0x80}, 10},                          // fe80::/10, link-local
    {{0xfe, 0xc0}, 10},                          // fec0::/10, the old site-local
    {{0xff}, 8},                                 // ff00::/8, multicast
};

bool InIpv6Block(const std::array<std::uint8_t, 16>& address, const Ipv6Block& block) {
  for (int bit = 0; bit < block.prefix; ++bit) {
    const std::size_t at = static_cast<std::size_t>(bit / 8);
    const int mask = 0x80 >> (bit % 8);
    if ((address[at] & mask) != (block.start[at] & mask)) return false;
  }
  return true;
}

std::uint32_t Ipv4At(const std::array<std::uint8_t, 16>& address, std::size_t at) {
  return V4(address[at], address[at + 1], address[at + 2], address[at + 3]);
}

bool StartsWith(const std::array<std::uint8_t, 16>& address, std::initializer_list<std::uint8_t> prefix) {
  std::size_t at = 0;
  for (std::uint8_t byte : prefix)
    if (address[at++] != byte) return false;
  return true;
}

}  // namespace

bool IsPublicIpv4(std::uint32_t address) {
  for (const Ipv4Block& block : kReservedIpv4) {
    const std::uint32_t mask = ~std::uint32_t{0} << (32 - block.prefix);
    if ((address & mask) == block.start) return false;
  }
  return true;
}

std::optional<std::uint32_t> CarriedIpv4(const std::array<std::uint8_t, 16>& address) {
  if (StartsWith(address, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff})) return Ipv4At(address, 12);
  if (StartsWith(address, {0x00, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0})) return Ipv4At(address, 12);
  if (StartsWith(address, {0x20, 0x02})) return Ipv4At(address, 2);
  return std::nullopt;
}

bool IsPublicIpv6(const std::array<std::uint8_t, 16>& address) {
  if (const std::optional<std::uint32_t> carried = CarriedIpv4(address)) return IsPublicIpv4(*carried);
  for (const Ipv6Block& block : kReservedIpv6)
    if (InIpv6Block(address, block)) return false;
  return true;
}

}  // namespace vinta::machine
