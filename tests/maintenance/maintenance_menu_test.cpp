/*
 * Runs the maintenance menu, its node prompt and the program's entry on scripted keys and reads
 * the result from the virtual screen. Keys and checks are queued first, since the call under test
 * returns only when maintenance is over. Most scripts end with 5 and Enter to quit; the others end
 * through a spent time limit, a signal or an unplugged keyboard. Cases that run in a loop get a
 * fixture of their own, so no screen, clock or bell count carries over, except for the refused
 * answers, which share one menu on purpose.
 */
#include "maintenance/maintenance_menu.h"

#include <gtest/gtest.h>

#include "maintenance/program_entry.h"
#include "maintenance_fixture.h"

namespace vinta::maintenance {
namespace {

const std::string kCompleted = "BBSVINTA Local Maintenance Completed";

// Searches the whole screen, so the row does not matter, but a text broken over two rows is not
// found.
bool Shows(const machine::Frame& screen, const std::string& text) {
  return screen.Text().find(text) != std::string::npos;
}

// The switch counts in either case and anywhere in the tail, even between other letters. Without
// it the tail names the node: an empty one means node 1, leading blanks are dropped and letters
// become capitals, while the blank after the a stays in the file name.
TEST(ProgramEntry, ChoosesMaintenanceOrTheDoorByTheTail) {
  constexpr const char* kMaintenance = "BBSVINTA Local Maintenance Completed";
  struct Case {
    const char* tail;
    const char* shown;
  } cases[] = {
      {"/L", kMaintenance},
      {"  /l", kMaintenance},
      {"3 /L", kMaintenance},
      {"x/lY", kMaintenance},
      // A door session for the node: its configuration file is named after it.
      {"", "VINTA1.DEF not found - terminating"},
      {"  a ", "VINTAA .DEF not found - terminating"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    MaintenanceFixture f;
    // Compares pointers, not text, which works because the table stores kMaintenance itself. The
    // door cases get no keys, as they end on their own when the configuration file is missing.
    if (c.shown == kMaintenance) f.scenario.SysopTypes("5\r");
    EXPECT_EQ(ProgramEntry(f.equipment, c.tail), 0);
    EXPECT_TRUE(Shows(f.scenario.Screen(), c.shown)) << f.scenario.Screen().Text();
  }
}

TEST(MaintenanceMenu, DrawsTheMenuInTheColoursOfTheDisplay) {
  struct Case {
    bool colour;
    std::uint8_t screen;  // attribute of the shaded background
    std::uint8_t box;     // attribute of the menu box
  } cases[] = {{true, 0x1F, 0x71}, {false, 0x07, 0x70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    MaintenanceFixture f;
    // Has to be set before the menu is drawn, since the attributes are chosen from it.
    f.scenario.video.set_colour(c.colour);
    f.scenario.Then([&f, &c] {
      machine::Frame screen = f.scenario.Screen();
      EXPECT_EQ(screen.Row(1), std::string(80, '\xB0'));
      EXPECT_EQ(screen.At(1, 1).attribute, c.screen);
      // The frame begins at column 6: 5 columns skipped, 1 + 68 + 1 for the border and 5 of shade
      // make 80.
      EXPECT_EQ(f.Row(2).substr(5), "\xD6" + std::string(68, '\xC4') + "\xB7" + std::string(5, '\xB0'));
      for (int row = 4; row <= 8; ++row) {
        std::string banner = screen.Row(row).substr(3, 74);
        EXPECT_EQ(banner.front(), '\xBA');
        EXPECT_EQ(banner.back(), '\xBA');
        // The search starts behind the left border and must stop at position 73, the right border,
        // so the banner holds nothing but the two shades and blanks.
        EXPECT_EQ(banner.find_first_not_of(std::string("\xB2\xB1 ", 3), 1), 73u) << row;
      }
      EXPECT_EQ(f.Row(12).substr(5, 57), "BBSVINTA (c) 2026 The BBSVINTA Team. All rights reserved.");
      const std::string title = "\xD6[  BBSVINTA 4.0 Maintenance & Installation Options  ]";
      EXPECT_EQ(f.Row(14).substr(13, title.size()), title);
      EXPECT_EQ(screen.At(16, 19).attribute, c.box);
      EXPECT_EQ(f.Row(16).substr(18, 46), "1) Create or modify VINTAx.DEF (x = node I.D.)");
      EXPECT_EQ(f.Row(20).substr(18, 41), "5) Quit. (End BBSVINTA local maintenance)");
      EXPECT_EQ(f.Row(22).substr(20, 18), " Enter Selection \xB0");
    });
    f.scenario.SysopTypes("5\r");
    MaintenanceMenu(f.equipment);
  }
}

TEST(MaintenanceMenu, SelectionTakesOnlyTheChoicesOneToFive) {
  MaintenanceFixture f;
  // The letter comes without Enter, so the Enter after it meets a field that is still empty. 6 and
  // 0 are digits and are refused only once they are entered, without a bell.
  for (const char* answer : {"\r", "a", "\r", "6\r", "0\r"}) {
    f.scenario.SysopTypes(answer);
    f.scenario.Then([&f, answer] { EXPECT_EQ(f.Row(22).substr(20, 18), " Enter Selection \xB0") << answer; });
  }
  f.scenario.SysopTypes("5\r");
  MaintenanceMenu(f.equipment);
  EXPECT_EQ(f.bells(), 1) << "only the letter rings";
  EXPECT_EQ(f.Row(1), kCompleted);
  EXPECT_EQ(f.scenario.Screen().At(1, 1).attribute, 0x0F);
}

TEST(MaintenanceMenu, NodePrompt) {
  struct Case {
    const char* typed;
    const char* node;
    int bells;
  } cases[] = {{"\r", "1", 0}, {"a\r", "A", 0}, {"12\r", "12", 0}, {"123\r", "12", 0}, {"#7\r", "7", 1}};
  // The field holds two characters: the third of 123 is dropped silently, while the # is refused
  // with a bell and the 7 after it still counts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MaintenanceFixture f;
    f.scenario.SysopTypes(c.typed);
    EXPECT_EQ(NodePrompt(f.screen, " Enter Node # to Run (Default = 1) "), c.node);
    EXPECT_EQ(f.bells(), c.bells);
  }
}

TEST(MaintenanceMenu, EditorAndConversionReturnToAFreshMenu) {
  MaintenanceFixture f;
  // The second Enter leaves the node prompt empty, which selects node 1 and so VINTA1.DEF.
  f.scenario.SysopTypes("1\r\r");
  f.scenario.Then([&f] { EXPECT_NE(f.Row(2).find("VINTA1.DEF Setup"), std::string::npos); });
  f.scenario.SysopTypes("Q\r");
  f.scenario.Then([&f] { EXPECT_NE(f.Row(16).find("1) Create or modify"), std::string::npos); });
  f.scenario.SysopTypes("2\r");
  f.scenario.Then([&f] { EXPECT_NE(f.Row(2).find("BBS List Conversion"), std::string::npos); });
  // An empty answer to the first question ends the conversion and leads back to the menu.
  f.scenario.SysopTypes("\r");
  f.scenario.Then([&f] { EXPECT_NE(f.Row(16).find("1) Create or modify"), std::string::npos); });
  f.scenario.SysopTypes("5\r");
  MaintenanceMenu(f.equipment);
  EXPECT_EQ(f.Row(1), kCompleted);
}

TEST(MaintenanceMenu, LocalRunsWithColourOffAndOnReturnToTheMenu) {
  struct Case {
    const char* choice;
    const char* menu_shown;
  } cases[] = {{"3\r", "Plain menu"}, {"4\r", "Colour menu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    MaintenanceFixture f;
    f.scenario.WriteFile("VINTA2.DEF", testing::NodeConfigLine(2));
    f.scenario.WriteFile("VINTA.MEN", "Plain menu\r\n");
    f.scenario.WriteFile("VINTAC.MEN", "Colour menu\r\n");
    // Choice 3 runs with colour off and shows VINTA.MEN, choice 4 with colour on and shows
    // VINTAC.MEN. The 2 answers the node prompt, hence VINTA2.DEF.
    f.scenario.SysopTypes(std::string(c.choice) + "2\r");
    f.scenario.Then([&f, &c] {
      machine::Frame screen = f.scenario.Screen();
      EXPECT_TRUE(Shows(screen, c.menu_shown)) << screen.Text();
      EXPECT_TRUE(Shows(screen, "(Sysop, 91 min left) Enter BBSVINTA Command?")) << screen.Text();
    });
    f.scenario.SysopTypes("Q\r");
    f.scenario.Then([&f] {
      EXPECT_TRUE(Shows(f.scenario.Screen(), "Returning you to Test Board....")) << f.scenario.Screen().Text();
      EXPECT_TRUE(Shows(f.scenario.Screen(), "Press [ENTER] to Continue"));
    });
    // The local run waits for this Enter before the menu is drawn again.
    f.scenario.SysopTypes("\r");
    f.scenario.Then([&f] { EXPECT_NE(f.Row(16).find("1) Create or modify"), std::string::npos); });
    f.scenario.SysopTypes("5\r");
    MaintenanceMenu(f.equipment);
    EXPECT_EQ(f.Row(1), kCompleted);
  }
}

TEST(MaintenanceMenu, LocalRunThatRunsOutOfTimeEndsTheProgram) {
  MaintenanceFixture f;
  f.scenario.WriteFile("VINTA1.DEF", testing::NodeConfigLine(2));
  // Nothing is typed after the node prompt and no 5 follows, so only the time limit can end the
  // run, and the menu does not come back.
  f.scenario.SysopTypes("3\r\r");
  MaintenanceMenu(f.equipment);
  EXPECT_TRUE(Shows(f.scenario.Screen(), "TIME LIMIT EXCEEDED.")) << f.scenario.Screen().Text();
  // 43200 + 5400 = 48600 seconds, which is 13:30 on the scenario's clock.
  EXPECT_GE(f.scenario.clock.SecondsSinceMidnight(), 12 * 3600.0 + 90 * 60);
}

TEST(ProgramEntry, RequestToEndLeavesMaintenance) {
  for (auto signal : {&testing::FakeSignals::Terminate, &testing::FakeSignals::Hangup}) {
    // The signal is raised before the program starts, yet the menu is still drawn once. No key is
    // scripted, so the request alone has to end it.
    MaintenanceFixture f;
    (f.scenario.signals.*signal)();
    EXPECT_EQ(ProgramEntry(f.equipment, "/L"), 0);
    EXPECT_NE(f.Row(22).find("Enter Selection"), std::string::npos);
  }
}

TEST(ProgramEntry, TheSysopsTerminalGoingAwayLeavesMaintenance) {
  MaintenanceFixture f;
  // Queued ahead of any key, so the keyboard goes away while the menu waits for its first answer.
  f.scenario.Then([&f] { f.scenario.keyboard.Unplug(); });
  EXPECT_EQ(ProgramEntry(f.equipment, "/L"), 0);
  EXPECT_LT(f.scenario.clock.SecondsSinceMidnight(), 12 * 3600.0 + 120) << "no waiting on a terminal that is gone";
}

}  // namespace
}  // namespace vinta::maintenance
