// DOOR.SYS (board type 6) and DOOR32.SYS (board type 7) as real boards write them.
#include <gtest/gtest.h>

#include "support/door_scenario.h"
#include "support/numbered_drop_files.h"

namespace vinta::session {
namespace {

using testing::Door32Caller;
using testing::Door32SysFile;
using testing::DoorScenario;
using testing::DoorSysCaller;
using testing::DoorSysFile;
using testing::NodeConfigLine;

// Starts the door on the node's drop file.
void Start(DoorScenario& scenario, int board_type, const std::string& file, const std::string& contents) {
  // The board type in the configuration picks the reader, so it must be written before the run.
  // With an empty file name no drop file is written, which gives the "Not found" cases.
  scenario.WriteFile("VINTA1.DEF", NodeConfigLine(board_type));
  scenario.WriteFile("VINTA.MEN", "menu\r\n");
  if (!file.empty()) scenario.WriteFile("BOARD/" + file, contents);
  scenario.Run();
}

// Runs a caller who quits at once; the session afterwards.
DoorSession Served(DoorScenario& scenario, int board_type, const std::string& file, const std::string& contents) {
  // The quit is scripted ahead because Start plays the session to its end. Tests of broken files
  // call Start directly, as nobody gets to type there.
  scenario.CallerTypes("Q\r");
  Start(scenario, board_type, file, contents);
  return scenario.door().session;
}

// The two minute counts differ on purpose: drop_minutes is the file's figure held within 16 bits,
// minutes_allowed what the door grants from it. A file that says -1 gives -1 and 0, one that says
// 1440000 gives 32767 and 546.
struct Expected {
  std::string first, last, speed;
  bool no_serial, colour;
  std::int16_t drop_minutes, minutes_allowed;
};

void ExpectSession(const DoorScenario& scenario, const DoorSession& session, const Expected& want,
                   const std::string& label) {
  EXPECT_EQ(session.CallerFirstName, want.first) << label;
  EXPECT_EQ(session.CallerLastName, want.last) << label;
  EXPECT_EQ(session.SpeedText, want.speed) << label;
  EXPECT_EQ(session.NoSerial, want.no_serial) << label;
  EXPECT_EQ(session.ColourMode, want.colour) << label;
  EXPECT_EQ(session.budget.DropMinutesLeft, want.drop_minutes) << label;
  EXPECT_EQ(session.budget.MinutesAllowed, want.minutes_allowed) << label;
  // The flag no_serial is checked twice, in the session and by whether a port was really opened.
  EXPECT_EQ(scenario.line.OpenedPorts().empty(), want.no_serial) << label;
}

TEST(DoorSys, EveryVariantAndLineEndFillsTheSession) {
  struct Case {
    DoorSysCaller caller;
    int lines;
    std::string line_end;
    Expected want;
  };
  // The files have from 20 to 55 lines, with either line end; 20 is the least that is accepted, as
  // 19 fails below. COM0: makes the caller local and leaves the speed text empty, and a name of
  // one word leaves the last name empty. The twenty nines exceed even 64 bits, so the conversion
  // has to stop at its limit instead of wrapping. Unlike in DORINFO1.DEF, the speed 115200 is kept
  // whole.
  const Case cases[] = {
      {{}, 52, "\r\n", {"John", "Smith", "57600", false, true, 45, 45}},
      {{}, 55, "\n", {"John", "Smith", "57600", false, true, 45, 45}},
      {{"COM0:", "0", "SYSOP", "60", "NG"}, 31, "\n", {"Sysop", "", "", true, false, 60, 60}},
      {{"COM2:", "2400", "ann lee", "30", "7E"}, 36, "\r\n", {"Ann", "Lee", "2400", false, false, 30, 30}},
      // Boards that know no limit write huge counts; they are held as any large count is.
      {{"COM1:", "115200", "BOB JONES", "1440000", "GR"}, 20, "\n", {"Bob", "Jones", "115200", false, true, 32767, 546}},
      {{"COM1:", "38400", "BOB JONES", "99999999999999999999", "GR"}, 52, "\n",
       {"Bob", "Jones", "38400", false, true, 32767, 546}},
      {{"COM1:", "38400", "BOB JONES", "-1", "GR"}, 52, "\n", {"Bob", "Jones", "38400", false, true, -1, 0}},
  };
  for (const Case& c : cases) {
    DoorScenario scenario;
    DoorSession session = Served(scenario, 6, "DOOR.SYS", DoorSysFile(c.caller, c.lines, c.line_end));
    ExpectSession(scenario, session, c.want, c.caller.name + " " + std::to_string(c.lines));
  }
}

TEST(Door32Sys, TheLineAndTheCallerAreTaken) {
  struct Case {
    Door32Caller caller;
    int lines;
    std::string line_end;
    Expected want;
    std::int16_t comm_type;
    std::int32_t handle;
    std::string node;
  };
  // The comm type, not the speed, tells a local caller: speed 0 with type 2 still opens the line
  // and is kept as "0", while type 0 leaves the text empty. A handle of -1 is passed on as it
  // stands. The node is the eleventh line, so the file of 10 lines is accepted but gives an empty
  // DropNode.
  const Case cases[] = {
      {{}, 11, "\r\n", {"Jane", "Doe", "38400", false, true, 60, 60}, kDoor32Telnet, 5, "1"},
      {{"2", "-1", "0", "Jane Doe", "60", "0", "3"}, 11, "\n", {"Jane", "Doe", "0", false, false, 60, 60},
       kDoor32Telnet, -1, "3"},
      {{"0", "0", "0", "Sysop", "90", "1", "1"}, 10, "\n", {"Sysop", "", "", true, true, 90, 90}, kDoor32Local, 0, ""},
      {{"1", "3", "2400", "ann lee", "5000000", "0", "2"}, 11, "\r\n", {"Ann", "Lee", "2400", false, false, 32767, 546},
       kDoor32Serial, 3, "2"},
  };
  for (const Case& c : cases) {
    DoorScenario scenario;
    DoorSession session = Served(scenario, 7, "DOOR32.SYS", Door32SysFile(c.caller, c.lines, c.line_end));
    const std::string label = c.caller.real_name + " " + c.caller.comm_type;
    ExpectSession(scenario, session, c.want, label);
    EXPECT_EQ(session.DropCommType, c.comm_type) << label;
    EXPECT_EQ(session.DropHandle, c.handle) << label;
    EXPECT_EQ(session.DropNode, c.node) << label;
  }
}

TEST(NumberedDropFiles, BrokenFilesEndTheDoorWithTheDropFileNotice) {
  struct Case {
    int board_type;
    std::string file, contents, notice;
  };
  // 19 and 9 lines are each one short of the shortest file accepted above. Too large a handle is
  // an error, unlike too large a minute count: 9999999999 does not fit 32 bits, and a handle held
  // at the limit would name another line.
  const Case cases[] = {
      {6, "", "", "C:\\BOARD\\DOOR.SYS Not found - Check configuration"},
      {6, "DOOR.SYS", DoorSysFile({}, 19), "Error reading C:\\BOARD\\DOOR.SYS"},
      {6, "DOOR.SYS", DoorSysFile({.minutes = "lots"}), "Error reading C:\\BOARD\\DOOR.SYS"},
      {7, "", "", "C:\\BOARD\\DOOR32.SYS Not found - Check configuration"},
      {7, "DOOR32.SYS", Door32SysFile({}, 9), "Error reading C:\\BOARD\\DOOR32.SYS"},
      {7, "DOOR32.SYS", Door32SysFile({.handle = "socket"}), "Error reading C:\\BOARD\\DOOR32.SYS"},
      {7, "DOOR32.SYS", Door32SysFile({.handle = "9999999999"}), "Error reading C:\\BOARD\\DOOR32.SYS"},
  };
  for (const Case& c : cases) {
    DoorScenario scenario;
    Start(scenario, c.board_type, c.file, c.contents);
    const std::string screen = scenario.Screen().Text();
    EXPECT_NE(screen.find(c.notice), std::string::npos) << c.notice << "\n" << screen;
    EXPECT_NE(screen.find("Enter BBSVINTA /L to run in local mode."), std::string::npos);
    // The door stops before it opens a port, so the caller hears nothing of the notice.
    EXPECT_EQ(scenario.Received(), "");
    EXPECT_TRUE(scenario.line.OpenedPorts().empty());
  }
}

}  // namespace
}  // namespace vinta::session
