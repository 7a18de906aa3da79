#include "platform/connect_setting.h"

#include <gtest/gtest.h>

#include <string>

namespace vinta::platform {
namespace {

TEST(ConnectSetting, OffUnlessPublicOrAnyAndABadValueIsTold) {
  struct Case {
    const char* value;  // nullptr: unset
    ConnectReach reach;
    bool told;
  };
  // Unset is off without a word, while an empty value counts as a bad one: still off, but told.
  // Case matters, so "ANY" is refused.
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
