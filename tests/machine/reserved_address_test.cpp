/*
 * Checks which IPv4 and IPv6 addresses count as public, using tables of labelled addresses with
 * the expected verdict. V4 and V6 turn readable parts into the forms the two predicates take: one
 * 32-bit number, or sixteen bytes in network order. The IPv4 table probes blocks and their
 * neighbours, while the IPv6 table also covers addresses that carry an IPv4 one, whose verdict
 * follows the address inside.
 */
#include "machine/reserved_address.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace vinta::machine {
namespace {

// The first part lands in the top byte, so V4(10, 1, 2, 3) is 0x0A010203. Unsigned parameters keep
// a shift such as 224 << 24 well defined; each part must stay within 0 to 255 or it spills into
// its neighbour.
constexpr std::uint32_t V4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  return a << 24 | b << 16 | c << 8 | d;
}

// An IPv6 address from its eight groups.
std::array<std::uint8_t, 16> V6(std::initializer_list<std::uint16_t> groups) {
  // Zero-filled, so groups left out at the end read as zero: V6({0xfd12, 0x3456}) is fd12:3456::.
  // More than eight groups would write past the array.
  std::array<std::uint8_t, 16> bytes{};
  std::size_t at = 0;
  for (std::uint16_t group : groups) {
    bytes[at++] = static_cast<std::uint8_t>(group >> 8);
    bytes[at++] = static_cast<std::uint8_t>(group & 0xff);
  }
  return bytes;
}

TEST(ReservedAddress, Ipv4BlocksAndTheirEdges) {
  struct Case {
    const char* what;
    std::uint32_t address;
    bool is_public;
  };
  const Case cases[] = {
      {"this network", V4(0, 0, 0, 0), false},
      {"loopback", V4(127, 0, 0, 1), false},
      {"loopback's far end", V4(127, 255, 255, 254), false},
      {"private 10/8", V4(10, 1, 2, 3), false},
      {"before 10/8", V4(9, 255, 255, 255), true},
      {"after 10/8", V4(11, 0, 0, 0), true},
      {"private 172.16/12", V4(172, 31, 255, 255), false},
      {"just past 172.16/12", V4(172, 32, 0, 0), true},
      {"just before 172.16/12", V4(172, 15, 255, 255), true},
      {"private 192.168/16", V4(192, 168, 1, 1), false},
      {"shared address space", V4(100, 127, 0, 1), false},
      {"past the shared space", V4(100, 128, 0, 1), true},
      {"link-local", V4(169, 254, 10, 10), false},
      {"documentation", V4(198, 51, 100, 7), false},
      {"benchmarking", V4(198, 19, 0, 1), false},
      {"multicast", V4(224, 0, 0, 251), false},
      {"reserved", V4(240, 0, 0, 1), false},
      {"broadcast", V4(255, 255, 255, 255), false},
      {"a public board", V4(93, 184, 216, 34), true},
      {"another", V4(8, 8, 8, 8), true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPublicIpv4(c.address), c.is_public) << c.what;
}

TEST(ReservedAddress, Ipv6BlocksAndCarriedIpv4) {
  struct Case {
    const char* what;
    std::array<std::uint8_t, 16> address;
    bool is_public;
  };
  const Case cases[] = {
      {"unspecified", V6({}), false},
      {"loopback", V6({0, 0, 0, 0, 0, 0, 0, 1}), false},
      {"mapped loopback", V6({0, 0, 0, 0, 0, 0xffff, 0x7f00, 0x0001}), false},
      {"mapped private", V6({0, 0, 0, 0, 0, 0xffff, 0xc0a8, 0x0101}), false},
      {"mapped public", V6({0, 0, 0, 0, 0, 0xffff, 0x5db8, 0xd822}), true},
      {"NAT64 of a private one", V6({0x64, 0xff9b, 0, 0, 0, 0, 0x0a00, 0x0001}), false},
      {"NAT64 of a public one", V6({0x64, 0xff9b, 0, 0, 0, 0, 0x0808, 0x0808}), true},
      {"6to4 of loopback", V6({0x2002, 0x7f00, 0x0001}), false},
      {"unique local", V6({0xfd12, 0x3456}), false},
      {"link-local", V6({0xfe80, 0, 0, 0, 1}), false},
      {"multicast", V6({0xff02, 0, 0, 0, 0, 0, 0, 1}), false},
      {"documentation", V6({0x2001, 0x0db8, 1}), false},
      {"Teredo", V6({0x2001, 0, 1}), false},
      {"discard", V6({0x0100}), false},
      {"a public board", V6({0x2606, 0x4700, 0, 0, 0, 0, 0, 0x1111}), true},
      {"beside the IETF block", V6({0x2001, 0x0200, 1}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPublicIpv6(c.address), c.is_public) << c.what;
}

}  // namespace
}  // namespace vinta::machine
