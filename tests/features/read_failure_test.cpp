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

// A listing cut short by a failure takes its paging with it: the Enter at the
// command prompt after it ends a line, where a More prompt's would be erased.
TEST(ReadFailure, AHelpThatFailsLeavesNoListingBehind) {
  DoorScenario scenario;
  scenario.WriteRemoteBoard();
  scenario.WriteFile("VINTA.HLP", "help line one\r\nhelp line two\r\n");
  scenario.files().FailReadsAfter("VINTA.HLP", 15);
  scenario.CallerTypes("H\r");
  scenario.Then([&] { scenario.line.TakeSent(); });  // at the prompt after the failure
  scenario.CallerTypes("\r");
  std::string after_enter;
  scenario.Then([&] { after_enter = scenario.line.TakeSent(); });
  scenario.CallerTypes("Q\r");
  scenario.Run();
  // The Enter's line end, the empty command's line, the prompt again.
  EXPECT_EQ(after_enter.substr(0, 20), "\x1b[37;40m\r\n\x1b[37;40m\r\n") << ::testing::PrintToString(after_enter);
  EXPECT_TRUE(Has(after_enter, kPrompt));
}

}  // namespace
}  // namespace vinta::features
