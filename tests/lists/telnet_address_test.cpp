#include "lists/telnet_address.h"

#include <gtest/gtest.h>

#include <string>

namespace vinta::lists {
namespace {

TEST(TelnetAddress, TheFormsACallerMayGive) {
  const struct {
    std::string address;
    bool taken;
  } cases[] = {
      {"host", true},
      {"host:23", true},
      {"1.2.3.4:65535", true},
      {"[::1]:2323", true},
      {"[::ffff:10.0.0.1]", true},
      {"Bbs-1.Example.COM", true},
      {std::string(27, 'h') + ":23", true},  // 30: just fits
      {"host:0", false},
      {"host:65536", false},
      {"host:", false},
      {"host:2x", false},
      {"ho st", false},
      {"-bad.example", false},
      {"bad-.example", false},
      {"bad..example", false},
      {"bad.example.", false},
      {"under_score.org", false},
      {"", false},
      {":23", false},
      {std::string(28, 'h') + ":23", false},  // 31
      {"256.1.1.1", false},
      {"1.2.3", false},
      {"::1", false},  // IPv6 only in brackets
      {"[::1", false},
      {"[]:23", false},
      {"[g::1]", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTelnetAddress(c.address), c.taken) << '"' << c.address << '"';
}

TEST(TelnetAddress, SplitsAtThePortsColonOnly) {
  const struct {
    std::string address, host, port;
    bool has_port;
  } cases[] = {
      {"a.org:2323", "a.org", "2323", true},
      {"a.org", "a.org", "", false},
      {"[::1]:23", "[::1]", "23", true},
      {"[::1]", "[::1]", "", false},
      {"2001:db8::1", "2001:db8::1", "", false},
      {"a.org:", "a.org", "", true},
  };
  for (const auto& c : cases) {
    const AddressParts parts = SplitAddress(c.address);
    EXPECT_EQ(parts.host, c.host) << c.address;
    EXPECT_EQ(parts.port, c.port) << c.address;
    EXPECT_EQ(parts.has_port, c.has_port) << c.address;
  }
}

}  // namespace
}  // namespace vinta::lists
