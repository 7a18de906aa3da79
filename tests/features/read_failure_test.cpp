// A file whose disk fails while the door shows it: the display stops there and
// the failure takes its row of the dispatch table (a device error: the command
// prompt after a second), instead of passing for the end of the file.
#include <gtest/gtest.h>

#include <string>

#include "support/board_lists.h"
#include "support/door_scenario.h"

namespace vinta::features {
namespace {

using testing::DoorScenario;

const std::string kPrompt = "Enter BBSVINTA Command? ";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ReadFailure, ADisplayThatFailsGoesToTheCommandPromptAfterASecond) {
  const std::string help = "help line one\r\nhelp line two\r\n";
  const std::string catalog = testing::CatalogLine("33", "46", "USBBS.LST", "The national list");
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    std::size_t fail_after;
    const char* command;
    std::string shown;       // what the caller saw of the file before it failed
    std::string never_seen;  // what only a display that reached the end of its file shows
  };
  const Case cases[] = {
      {"help, first read", "VINTA.HLP", help, 0, "H\r", "", "Press [ENTER] to Continue"},
      {"help, after a line", "VINTA.HLP", help, 15, "H\r", "help line one", "help line two"},
      {"catalog of lists", "VINTA.BBS", catalog, 0, "S\r", "", "Enter # of list to"},
      {"prelude", "VINTA.PRE", "The prelude\r\n", 0, "", "", "The menu"},
  };
  for (const Case& c : cases) {
    DoorScenario scenario;
    scenario.WriteRemoteBoard();
    scenario.WriteFile(c.file, c.bytes);
    scenario.files().FailReadsAfter(c.file, c.fail_after);
    double start = scenario.clock.SecondsSinceMidnight();
    if (*c.command != '\0') {
      scenario.Then([&] {  // at the first prompt
        scenario.line.TakeSent();
        start = scenario.clock.SecondsSinceMidnight();
      });
      scenario.CallerTypes(c.command);
    }
    double at_prompt = 0;
    scenario.Then([&] { at_prompt = scenario.clock.SecondsSinceMidnight(); });
    scenario.CallerTypes("Q\r");
    scenario.Run();
    const std::string received = scenario.Received();
    const std::size_t prompt = received.find(kPrompt);
    ASSERT_NE(prompt, std::string::npos) << c.name;
    const std::string display = received.substr(0, prompt);
    EXPECT_TRUE(Has(display, c.shown)) << c.name;
    EXPECT_FALSE(Has(display, c.never_seen)) << c.name;
    EXPECT_DOUBLE_EQ(at_prompt - start, 1.0) << c.name;
    EXPECT_EQ(scenario.ReadFile("VINTA.LOG"), "") << c.name << ": a device error writes no log line";
  }
}

}  // namespace
}  // namespace vinta::features
