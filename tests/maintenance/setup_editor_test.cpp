/*
 * Drives the node setup form with scripted keys and compares the VINTAx.DEF it writes, and the
 * rows it draws, with what is expected. Keys and checks are queued on the fixture's scenario
 * before EditNodeSetup runs; a check given to Then() runs inside that call, once the keys queued
 * before it are used up. A node opens from its own file, failing that from node 1's, failing that
 * from the defaults. S and N write the file, Q does not.
 */
#include "maintenance/setup_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "maintenance/setup_values.h"
#include "maintenance_fixture.h"
#include "session/node_config.h"

namespace vinta::maintenance {
namespace {

using session::NodeConfig;

const std::string kDefaultLine =
    "0,3,1,1,\"SYSOP\",\"The BBS\",\"COM1\",0,\"C:\\BOARD\\\",1,\"C:\\LIST\\\",1,\"C:\\ADV\\\",1,\"C:\\LIST\\\",1,"
    "\"C:\\DOWNLIST\\\"\r\n";

// The configuration that the field cases start from.
NodeConfig Start() {
  // Both settings differ from the defaults, which are 0 minutes and "The BBS". A kept value of 30
  // therefore shows that the editor read the file and did not fall back to its defaults.
  NodeConfig config;
  config.MinutesAllowedCfg = 30;
  config.BoardName = "Old Board";
  return config;
}

// FormatNodeConfig gives the line without its end, so the CR LF of the file is added here.
std::string FileOf(const NodeConfig& config) { return session::FormatNodeConfig(config) + "\r\n"; }

// The value part of a setup line (what follows its label), as the screen shows it.
std::string ValueOnScreen(MaintenanceFixture& f, int line) {
  std::size_t label_width = line <= 2 ? 48 : 49;
  return f.Row(2 + line).substr(label_width);
}

// The expected file is Start() with change applied. An empty change therefore means that the
// answer was refused or left the setting alone.
struct FieldCase {
  const char* name;
  int line;
  std::string typed;     // the keys of the answer, without its Enter
  int shown_line;        // the setup line to look at afterwards
  std::string shown;     // the text after that line's label
  std::function<void(NodeConfig&)> change;  // what the answer does to the settings
};

// Each case types one answer, saves, and checks both file and screen, since the two can differ: 0
// minutes is stored as 0 but shown as "Remaining board time", and a "YES" to forced non-colour is
// stored as ColourAllowed 0.
TEST(SetupEditor, FieldRules) {
  const FieldCase cases[] = {
      {"minutes", 1, "45", 1, " 45", [](NodeConfig& c) { c.MinutesAllowedCfg = 45; }},
      {"zero minutes is the board's time", 1, "0", 1, " Remaining board time",
       [](NodeConfig& c) { c.MinutesAllowedCfg = 0; }},
      {"999 minutes refused", 1, "999", 1, " 30", [](NodeConfig&) {}},
      {"nothing typed keeps the minutes", 1, "", 1, " 30", [](NodeConfig&) {}},
      {"a fourth digit cannot be typed", 1, "1234", 1, " 123", [](NodeConfig& c) { c.MinutesAllowedCfg = 123; }},
      {"idle minutes", 2, "15", 2, " 15", [](NodeConfig& c) { c.IdleMinutes = 15; }},
      {"idle minutes above 15 refused", 2, "16", 2, " 3", [](NodeConfig&) {}},
      {"idle minutes 0 refused", 2, "0", 2, " 3", [](NodeConfig&) {}},
      {"board type", 3, "5", 3, "Wildcat! 2.0", [](NodeConfig& c) { c.BoardType = 5; }},
      {"board type DOOR.SYS", 3, "6", 3, "DOOR.SYS (GAP, Mystic, WWIV...)", [](NodeConfig& c) { c.BoardType = 6; }},
      {"board type DOOR32.SYS", 3, "7", 3, "DOOR32.SYS (socket boards)", [](NodeConfig& c) { c.BoardType = 7; }},
      {"board type 8 refused", 3, "8", 3, "PC-Board 14.x", [](NodeConfig&) {}},
      {"board type 0 refused", 3, "0", 3, "PC-Board 14.x", [](NodeConfig&) {}},
      {"forced into non-colour", 4, "Y", 4, "YES", [](NodeConfig& c) { c.ColourAllowed = 0; }},
      {"not forced, lower case", 4, "no", 4, "NO", [](NodeConfig& c) { c.ColourAllowed = 1; }},
      {"another first letter", 4, "X", 4, "NO", [](NodeConfig&) {}},
      {"sysop's name in capitals, letters only", 5, "bob1", 5, "BOB", [](NodeConfig& c) { c.SysopName = "BOB"; }},
      {"board name as typed", 6, "My, Board", 6, "My, Board", [](NodeConfig& c) { c.BoardName = "My, Board"; }},
      {"a double quote is shown as the apostrophe it is stored as", 6, "Joe\"s \"Best\"", 6, "Joe's 'Best'",
       [](NodeConfig& c) { c.BoardName = "Joe's 'Best'"; }},
      {"COM port", 7, "3", 7, "COM3", [](NodeConfig& c) { c.ComPort = "COM3"; }},
      {"COM port 5 refused", 7, "5", 7, "COM1", [](NodeConfig&) {}},
      {"handshaking", 8, "2", 8, "CTS only", [](NodeConfig& c) { c.Handshake = 2; }},
      {"handshaking 4 refused", 8, "4", 8, "No Handshaking", [](NodeConfig&) {}},
      {"directory gets capitals and a backslash", 11, "c:\\lists", 11, "C:\\LISTS\\",
       [](NodeConfig& c) { c.SelectDir = "C:\\LISTS\\"; }},
      {"a double quote in a directory too", 15, "c:\\my\"db", 15, "C:\\MY'DB\\",
       [](NodeConfig& c) { c.AddDir = "C:\\MY'DB\\"; }},
      {"directory with its backslash", 17, "D:\\DL\\", 17, "D:\\DL\\",
       [](NodeConfig& c) { c.DownloadDir = "D:\\DL\\"; }},
      {"drop-file directory", 9, "c:\\pcb", 9, "C:\\PCB\\",
       [](NodeConfig& c) { c.BoardDir = "C:\\PCB\\"; }},
      {"a Linux path keeps its case and gets a slash", 11, "/srv/Bbs/lists", 11, "/srv/Bbs/lists/",
       [](NodeConfig& c) { c.SelectDir = "/srv/Bbs/lists/"; }},
      {"a Linux path with its slash", 9, "/srv/Board/", 9, "/srv/Board/",
       [](NodeConfig& c) { c.BoardDir = "/srv/Board/"; }},
      {"a DOS directory stops at the field's 41 characters", 13, "c:\\" + std::string(45, 'a'), 13,
       "C:\\" + std::string(28, 'A'), [](NodeConfig& c) { c.ViewDir = "C:\\" + std::string(38, 'A') + "\\"; }},
      {"nothing typed keeps a directory", 13, "", 13, "C:\\ADV\\", [](NodeConfig&) {}},
      {"disabling a feature disables its directory", 12, "N", 13, "Disabled", [](NodeConfig& c) {
         c.ViewEnabled = 0;
         c.ViewDir = "Disabled";
       }},
      {"disabling downloads", 16, "no", 17, "Disabled", [](NodeConfig& c) {
         c.DownloadEnabled = 0;
         c.DownloadDir = "Disabled";
       }},
  };
  // A new fixture for each case keeps one case's file and screen from reaching the next.
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    MaintenanceFixture f;
    f.scenario.WriteFile("VINTA1.DEF", FileOf(Start()));
    // For the first case the keys are "1", Enter, "45", Enter, "S", Enter. A refused answer needs
    // no further key: the form goes back to its command prompt and takes the S.
    f.scenario.SysopTypes(std::to_string(c.line) + "\r" + c.typed + "\rS\r");
    EditNodeSetup(f.screen, "1");
    NodeConfig expected = Start();
    c.change(expected);
    EXPECT_EQ(f.scenario.ReadFile("VINTA1.DEF"), FileOf(expected));
    EXPECT_EQ(ValueOnScreen(f, c.shown_line), c.shown);
  }
}

// A Linux path longer than the field scrolls in it as it is typed, and the setting's
// line gives up the end of its label to show it whole.
TEST(SetupEditor, ALongLinuxPathIsTakenAndShownWhole) {
  // The path has 57 characters. With the shortened label of 23 it fills the 80 columns of the row
  // exactly, as the last check of this test shows.
  const std::string path = "/tmp/tmp.Vinta0123/Board/Node1/the-lists-for-select/east/";
  ASSERT_GT(path.size(), 41u);
  MaintenanceFixture f;
  // No Enter follows the path yet, so the check below sees the field while it is still open for
  // typing.
  f.scenario.SysopTypes("11\r" + path);
  f.scenario.Then([&f, &path] {
    const std::string field_start = "Drive-SubDir where BBS lists are ";
    std::string row = f.Row(22);
    std::size_t field = row.find(field_start) + field_start.size();
    // The field is 41 cells wide: the last 40 characters typed, from the 18th of the 57 on, and
    // one fill character in the cell where the next key would go.
    EXPECT_EQ(row.substr(field, 41), path.substr(path.size() - 40) + "\xB0") << "the field shows the typed end";
  });
  f.scenario.SysopTypes("\rS\r");
  EditNodeSetup(f.screen, "1");
  // No VINTA1.DEF was written in this test, so the expected file is the defaults plus the one
  // directory.
  NodeConfig expected;
  expected.SelectDir = path;
  EXPECT_EQ(f.scenario.ReadFile("VINTA1.DEF"), FileOf(expected));
  EXPECT_EQ(f.Row(13), " 11) Location of lists " + path);
}

// Answering Y sets the flag back, but the old path was overwritten by "Disabled" and cannot return
// by itself. In the saved file the flag has its default again, so the typed directory is the one
// difference from a new configuration.
TEST(SetupEditor, EnablingAgainKeepsDisabledUntilADirectoryIsTyped) {
  MaintenanceFixture f;
  f.scenario.SysopTypes("12\rN\r12\rY\r");
  f.scenario.Then([&f] { EXPECT_EQ(ValueOnScreen(f, 13), "Disabled"); });
  f.scenario.SysopTypes("13\rd:\\ads\rS\r");
  EditNodeSetup(f.screen, "1");
  NodeConfig expected;
  expected.ViewDir = "D:\\ADS\\";
  EXPECT_EQ(f.scenario.ReadFile("VINTA1.DEF"), FileOf(expected));
}

TEST(SetupEditor, DrawsTheNodeTitleAndTheLines) {
  MaintenanceFixture f;
  f.scenario.WriteFile("VINTA7.DEF", testing::NodeConfigLine(2));
  f.scenario.SysopTypes("Q\r");
  EditNodeSetup(f.screen, "7");
  EXPECT_EQ(f.Row(2), " " + std::string(19, '\xC4') + " [  BBSVINTA 4.0  VINTA7.DEF Setup  ] " +
                          std::string(18, '\xC4'));
  EXPECT_EQ(f.Row(3), "  1) Time user is allowed in door -------------  Remaining board time");
  EXPECT_EQ(f.Row(5), "  3) Type of BBS software being used ----------- RBBS 15.1C and later");
  EXPECT_EQ(f.Row(11), "  9) Location of DORINFO7.DEF ------------------ C:\\BOARD\\");
  EXPECT_EQ(f.Row(19), " 17) Location of files for [D]ownloading ------- C:\\DOWNLIST\\");
  EXPECT_NE(f.Row(20).find("[ VINTA7.DEF ]"), std::string::npos);
  EXPECT_EQ(f.scenario.ReadFile("VINTA7.DEF"), testing::NodeConfigLine(2)) << "Q saves nothing";
}

TEST(SetupEditor, TheLineNumberedDropFilesAreOfferedByName) {
  for (int type : {6, 7}) {
    const std::string file = type == 6 ? "DOOR.SYS    " : "DOOR32.SYS  ";
    MaintenanceFixture f;
    f.scenario.WriteFile("VINTA1.DEF", testing::NodeConfigLine(type));
    f.scenario.SysopTypes("3\r");
    f.scenario.Then([&f] {
      EXPECT_NE(f.Row(22).find("(5)Wildcat!,"), std::string::npos);
      EXPECT_NE(f.Row(23).find(" (6)DOOR.SYS, (7)DOOR32.SYS "), std::string::npos);
    });
    // The first Enter leaves the board type as it was and closes the question; 9 then opens the
    // directory question, whose text must name the same drop file as the form's line.
    f.scenario.SysopTypes("\r9\r");
    f.scenario.Then([&f, &file] { EXPECT_NE(f.Row(22).find("Drive-SubDir where " + file + " is "), std::string::npos); });
    f.scenario.SysopTypes("\rQ\r");
    EditNodeSetup(f.screen, "1");
    EXPECT_EQ(f.Row(11), "  9) Location of " + file + " ------------------ C:\\BOARD\\") << type;
  }
}

// The question of field 3 wraps its types where a row would pass 70 columns.
TEST(SetupEditor, TheBoardTypeQuestionNamesEveryType) {
  // The first row is 63 characters long. The next type, " (6)DOOR.SYS,", would add 13 and make 76,
  // past the limit of 70, so it starts the second row.
  const std::vector<std::string> rows = {" (1)PC-Board 14.x, (2)RBBS-PC, (3)QBBS, (4)Auntie, (5)Wildcat!,",
                                         " (6)DOOR.SYS, (7)DOOR32.SYS "};
  EXPECT_EQ(PromptFor(3, NodeConfig{}, "1").rows, rows);
  // Of these types only 3 puts the node into the name. A two-digit node gives 13 characters and is
  // not cut to the usual 12, and a type without a drop file gets a padded "(no file)".
  const struct {
    std::int16_t type;
    std::string node, file;
  } files[] = {{1, "1", "PCBOARD.SYS "}, {3, "12", "DORINFO12.DEF"}, {5, "1", "CALLINFO.BBS"}, {9, "1", "(no file)   "}};
  for (const auto& c : files) EXPECT_EQ(DropFileName(c.type, c.node), c.file) << c.type;
}

TEST(SetupEditor, OtherCommandsAskAgain) {
  MaintenanceFixture f;
  const std::string command_prompt = "Enter field # to change, N)ode change, S)ave changes, Q)uit (no save)";
  for (const char* answer : {"18\r", "0\r", "X\r", "\r"}) {
    f.scenario.SysopTypes(answer);
    // The answer is captured by value because the check runs later, inside EditNodeSetup, when the
    // loop variable is gone. The fixture and the prompt text outlive that call and can be taken by
    // reference.
    f.scenario.Then([&f, &command_prompt, answer] {
      EXPECT_NE(f.Row(22).find(command_prompt), std::string::npos) << answer;
    });
  }
  f.scenario.SysopTypes("S\r");
  EditNodeSetup(f.screen, "1");
  EXPECT_EQ(f.scenario.ReadFile("VINTA1.DEF"), kDefaultLine) << "S writes the defaults byte for byte";
}

TEST(SetupEditor, NewNodeStartsFromNodeOne) {
  MaintenanceFixture f;
  NodeConfig node_one = Start();
  f.scenario.WriteFile("VINTA1.DEF", FileOf(node_one));
  // The keys change the board name, leave node 1 by N and name node 3. VINTA3.DEF does not exist,
  // so node 3 opens with node 1's settings, including the change made a moment before.
  f.scenario.SysopTypes("6\rChanged\rN\r3\r");
  f.scenario.Then([&f] {
    EXPECT_NE(f.Row(2).find("VINTA3.DEF Setup"), std::string::npos);
    EXPECT_EQ(ValueOnScreen(f, 6), "Changed");
  });
  f.scenario.SysopTypes("S\r");
  EditNodeSetup(f.screen, "1");
  node_one.BoardName = "Changed";
  EXPECT_EQ(f.scenario.ReadFile("VINTA1.DEF"), FileOf(node_one)) << "N saves the node it leaves";
  EXPECT_EQ(f.scenario.ReadFile("VINTA3.DEF"), FileOf(node_one));
}

// Node 2 is left with 30 minutes, yet the new node shows the board's remaining time: a new node
// copies node 1, not the node it was opened from, and without node 1 it takes the defaults.
TEST(SetupEditor, NewNodeWithoutNodeOneTakesTheDefaults) {
  MaintenanceFixture f;
  NodeConfig node_two = Start();
  f.scenario.WriteFile("VINTA2.DEF", FileOf(node_two));
  f.scenario.SysopTypes("N\rb\r");
  f.scenario.Then([&f] {
    EXPECT_NE(f.Row(2).find("VINTAB.DEF Setup"), std::string::npos) << "the node is upper-cased";
    EXPECT_EQ(ValueOnScreen(f, 1), " Remaining board time");
  });
  // This N saves VINTAB.DEF before it asks for the next node, so the empty answer that ends the
  // keys cannot lose the file.
  f.scenario.SysopTypes("N\r\r");
  EditNodeSetup(f.screen, "2");
  EXPECT_EQ(f.scenario.ReadFile("VINTAB.DEF"), kDefaultLine) << "N saves even when the node prompt is left empty";
  EXPECT_EQ(f.scenario.ReadFile("VINTA2.DEF"), FileOf(node_two));
}

TEST(SetupEditor, OwnFileOfTheNewNodeWins) {
  MaintenanceFixture f;
  NodeConfig node_four = Start();
  node_four.SysopName = "FOUR";
  f.scenario.WriteFile("VINTA1.DEF", kDefaultLine);
  f.scenario.WriteFile("VINTA4.DEF", FileOf(node_four));
  f.scenario.SysopTypes("N\r4\r");
  f.scenario.Then([&f] { EXPECT_EQ(ValueOnScreen(f, 5), "FOUR"); });
  f.scenario.SysopTypes("Q\r");
  EditNodeSetup(f.screen, "1");
}

// A VINTAx.DEF that cannot be written (here a directory of that name, which even root
// cannot write as a file) leaves the sysop in the form with his edits, told why, for S
// or N to try again once the cause is gone.
TEST(SetupEditor, AFileThatCannotBeWrittenKeepsTheEdits) {
  // S and N share the rule, but N has more to lose: if it went on to another node after the failed
  // write, the edits would be gone.
  for (const char* command : {"S", "N"}) {
    SCOPED_TRACE(command);
    MaintenanceFixture f;
    std::filesystem::create_directory(f.scenario.Path("VINTA1.DEF"));
    f.scenario.SysopTypes(std::string("6\rKept Board\r") + command + "\r");
    // The checks inside Then() count only if that callback runs; the flag, tested at the end,
    // proves that it did.
    bool told = false;
    f.scenario.Then([&f, &told] {
      told = true;
      EXPECT_NE(f.Row(22).find("Error 75 writing VINTA1.DEF: nothing was saved"), std::string::npos);
      EXPECT_NE(f.Row(23).find("Your changes are kept: S saves again, Q quits. Press [ENTER]"), std::string::npos);
    });
    f.scenario.SysopTypes("\r");
    f.scenario.Then([&f] {
      EXPECT_NE(f.Row(2).find("VINTA1.DEF Setup"), std::string::npos) << "still the same node";
      EXPECT_EQ(ValueOnScreen(f, 6), "Kept Board");
      // The directory is removed between the failed write and the S typed next, so the same form
      // can save on its second attempt.
      std::filesystem::remove(f.scenario.Path("VINTA1.DEF"));
    });
    f.scenario.SysopTypes("S\r");
    EditNodeSetup(f.screen, "1");
    EXPECT_TRUE(told);
    NodeConfig expected;
    expected.BoardName = "Kept Board";
    EXPECT_EQ(f.scenario.ReadFile("VINTA1.DEF"), FileOf(expected));
  }
}

}  // namespace
}  // namespace vinta::maintenance
