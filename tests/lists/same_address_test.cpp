#include "lists/same_address.h"

#include <gtest/gtest.h>

#include <string>

namespace vinta::lists {
namespace {

TEST(SameAddress, TheHostInAnyCaseAndThePortAsANumber) {
  const struct {
    std::string one;
    std::string other;
    bool same;
  } cases[] = {
      {"BBS.Example.com:2323", "bbs.example.com:2323", true},  {"bbs.example.com:0023", "bbs.example.com", true},
      {"bbs.example.com:23", "BBS.EXAMPLE.COM", true},         {"[2001:DB8::7]:23", "[2001:db8::7]", true},
      {"bbs.example.com:2323", "bbs.example.com:2324", false}, {"bbs.example.com", "bbs.example.co", false},
      {"bbs.example.com", "bbs.example.com.au", false},
  };
  for (const auto& c : cases) {
    const std::optional<AddressKey> one = AddressKeyOf(c.one);
    const std::optional<AddressKey> other = AddressKeyOf(c.other);
    ASSERT_TRUE(one && other) << c.one << " / " << c.other;
    EXPECT_EQ(SameBoard(*one, *other), c.same) << c.one << " / " << c.other;
  }
}

// What a list's address column may hold besides an address is no board to match.
TEST(SameAddress, NoKeyWithoutAHostOrWithAPortThatIsNoNumber) {
  for (const std::string address : {"", ":23", "bbs.example.com:", "bbs.example.com:x", "bbs.example.com:0"})
    EXPECT_FALSE(AddressKeyOf(address)) << address;
}

}  // namespace
}  // namespace vinta::lists
