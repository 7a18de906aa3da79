// Screens that a sysop wrote in a UTF-8 editor: shown as the door's CP437, to the
// caller and on the local screen, however far into the file the first character
// beyond ASCII lies.
#include <gtest/gtest.h>

#include <string>

#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Utf8Screens, AreShownAsCp437) {
  std::string long_lines;
  for (int n = 0; n < 20; ++n) long_lines += std::string(4000, 'a') + "\r\n";
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    std::string shown;  // what a CP437 caller receives
  };
  const Case cases[] = {
      {"prelude with its first letter beyond ASCII 80 kB in", "VINTA.PRE", long_lines + "Café ─\r\n",
       "Caf\x82 \xc4\r\n"},
      {"colour menu, its escapes kept", "VINTAC.MEN", "\x1b[1;31mCafé ─\x1b[0m\r\n", "\x1b[1;31mCaf\x82 \xc4\x1b[0m"},
  };
  for (const Case& c : cases) {
    DoorScenario scenario;
    scenario.WriteRemoteBoard();
    scenario.WriteFile(c.file, c.bytes);
    for (int enter = 0; enter < 3; ++enter) scenario.CallerTypes("\r");
    scenario.CallerTypes("Q\r");
    scenario.Run();
    EXPECT_TRUE(Has(scenario.Received(), c.shown)) << c.what;
    EXPECT_FALSE(Has(scenario.Received(), "é")) << c.what;
  }
}

TEST(Utf8Screens, AUtf8CallerGetsTheCharactersTheSysopWrote) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  scenario.WriteFile("VINTAC.MEN", "\x1b[1;31mCafé ─\x1b[0m\r\n");
  scenario.Prepare().equipment.port.SetUtf8(true);
  scenario.CallerTypes("Q\r");
  scenario.Run();
  EXPECT_TRUE(Has(scenario.Received(), "\x1b[1;31mCafé ─\x1b[0m")) << scenario.Received();
  EXPECT_TRUE(Has(scenario.Screen().Text(), "Caf\x82 \xc4"));
}

}  // namespace
}  // namespace vinta::session
