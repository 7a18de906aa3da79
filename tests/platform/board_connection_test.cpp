#include "platform/board_connection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vinta::platform {
namespace {

TEST(BoardAddress, TakesHostAndPortAndRefusesTheMalformed) {
  struct Case {
    const char* text;
    bool valid;
    std::string host;
    std::string port;
  };
  const Case cases[] = {
      {"bbs.example:2323", true, "bbs.example", "2323"},
      {"10.0.0.1:23", true, "10.0.0.1", "23"},
      {"[::1]:2323", true, "::1", "2323"},
      {"[2001:db8::7]:65535", true, "2001:db8::7", "65535"},
      {"bbs.example", false, "", ""},
      {"bbs.example:", false, "", ""},
      {":23", false, "", ""},
      {"bbs.example:0", false, "", ""},
      {"bbs.example:65536", false, "", ""},
      {"bbs.example:23x", false, "", ""},
      {"bbs.example:-23", false, "", ""},
      {"::1:2323", false, "", ""},
      {"[::1]2323", false, "", ""},
      {"[bbs.example]:23", false, "", ""},
      {"bad host:23", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    const std::optional<BoardAddress> address = ParseBoardAddress(c.text);
    ASSERT_EQ(address.has_value(), c.valid) << c.text;
    if (!address) continue;
    EXPECT_EQ(address->host, c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
  }
}

TEST(ConnectSetting, OffUnlessPublicOrAnyAndABadValueIsTold) {
  struct Case {
    const char* value;  // nullptr: unset
    ConnectReach reach;
    bool told;
  };
  const Case cases[] = {
      {nullptr, ConnectReach::kOff, false},     {"off", ConnectReach::kOff, false},
      {"public", ConnectReach::kPublic, false}, {"any", ConnectReach::kAny, false},
      {"yes", ConnectReach::kOff, true},        {"ANY", ConnectReach::kOff, true},
      {"", ConnectReach::kOff, true},
  };
  for (const Case& c : cases) {
    std::string problem;
    const ConnectReach reach = ChooseConnectReach(
        [&c](const char* name) { return std::string(name) == "VINTA_CONNECT" ? c.value : nullptr; }, problem);
    const std::string shown = c.value == nullptr ? "unset" : c.value;
    EXPECT_EQ(reach, c.reach) << shown;
    EXPECT_EQ(!problem.empty(), c.told) << shown;
  }
}

}  // namespace
}  // namespace vinta::platform
