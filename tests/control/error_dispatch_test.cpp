/*
 * Hands prepared failures to ErrorDispatch and checks where the session goes and what is left
 * behind on the caller's line, the local screen, the log, the bell and the sysop's channel. Each
 * test takes a Door from a DoorScenario, sets the session fields it needs, and calls Dispatch,
 * which turns the exceptions ErrorDispatch leaves by into a plain Outcome. The table tests run
 * every row on a fresh scenario, so no output carries over; the last test keeps one door through
 * several failures, as it looks at changed session state.
 */
#include "control/error_dispatch.h"

#include <gtest/gtest.h>

#include <optional>

#include "session/board_types.h"
#include "session/start_up.h"
#include "session/sysop_report.h"
#include "support/door_scenario.h"

namespace vinta::control {
namespace {

using session::Failure;
using session::Place;
using session::Site;
namespace error = session::error;
using testing::DoorScenario;

// Where ErrorDispatch sent the session.
struct Outcome {
  std::optional<Place> place;  // none: it returned to the failed step
  // Set when SessionEnd was thrown. The place is empty in that case as well, so this flag alone
  // tells an ended session from a return.
  bool ended = false;
};

enum class Shown { kCaller, kLocal };

// One failure and its expected traces. An empty text is found in any output, so such a row checks
// only the place and the log.
struct Row {
  std::int16_t error;
  std::int32_t site;
  std::optional<Place> place;
  std::string text;
  Shown where;
  bool logged;
};

Outcome Dispatch(session::Door& door, const Failure& failure) {
  // ErrorDispatch leaves by throwing Jump or SessionEnd, and a normal return means the failed step
  // goes on. Any other exception passes through and fails the test.
  try {
    ErrorDispatch(door, failure);
    return Outcome{};
  } catch (const session::Jump& jump) {
    return Outcome{jump.place};
  } catch (const session::SessionEnd&) {
    return Outcome{std::nullopt, true};
  }
}

// The failures that end a start before the caller is served are logged too, so
// that the sysop finds why.
TEST(ErrorDispatch, EveryRowOfTheTable) {
  // The error matters as well as the site: 44000 with kPermissionDenied expects the lock notice,
  // with kFileNotFound a reading error. Likewise 7000 with kDeviceTimeout asks for no particular
  // text, while kIllegalFunctionCall there must name VINTA.HLP.
  const Row rows[] = {
      {error::kDeviceIo, 20110, Place::kCommandPrompt, "", Shown::kCaller, false},
      {error::kDeviceTimeout, 7000, Place::kCommandPrompt, "", Shown::kCaller, false},
      {error::kInputPastEnd, 2, Place::kReturnToBoard, "Error Initializing Door", Shown::kLocal, true},
      {error::kInputPastEnd, 2297, Place::kMainMenu, "", Shown::kCaller, false},
      {error::kInputPastEnd, 2697, Place::kLeaveDoor, "", Shown::kCaller, false},
      {error::kIllegalFunctionCall, 7000, Place::kCommandPrompt, "John, Error reading VINTA.HLP - Please tell Sysop\n",
       Shown::kCaller, false},
      {error::kInputPastEnd, 8100, Place::kMainMenu, "John, Error reading VINTA.SYM/VINTA.INF - Please tell Sysop\r\n",
       Shown::kCaller, false},
      {error::kInputPastEnd, 8210, std::nullopt, "", Shown::kCaller, false},
      {error::kInputPastEnd, 15110, Place::kMainMenu, "Error reading VINTA.ADV - Please tell Sysop", Shown::kCaller,
       false},
      {error::kInputPastEnd, 15530, Place::kAdViewer, "John, Error reading C:\\ADV\\NEW.ASC Please tell Sysop\n",
       Shown::kCaller, false},
      {error::kInputPastEnd, 20110, Place::kMainMenu, "Error reading C:\\ADV\\NEW.ASC - Please", Shown::kCaller,
       false},
      {error::kInputPastEnd, 20310, Place::kMainMenu, "Error reading VINTA.BBS - Please", Shown::kCaller, false},
      {error::kInputPastEnd, 20510, Place::kCatalogPrompt, "Error reading C:\\ADV\\NEW.ASC - Please tell Sysop\n",
       Shown::kCaller, false},
      {error::kInputPastEnd, 25050, Place::kMainMenu, "Error reading VINTA.DWN", Shown::kCaller, false},
      {error::kInputPastEnd, 25310, Place::kDownloadCatalogPrompt, "\nError Reading VINTA.PRO - Please tell Sysop\n",
       Shown::kCaller, false},
      {error::kPermissionDenied, 25525, std::nullopt, "", Shown::kCaller, false},
      {error::kDeviceUnavailable, 25540, std::nullopt, "", Shown::kCaller, true},
      {error::kPermissionDenied, 26525, std::nullopt, "", Shown::kCaller, false},
      {error::kInputPastEnd, 27110, Place::kMainMenu, "Error reading VINTA.USR", Shown::kCaller, false},
      {error::kInputPastEnd, 27760, Place::kListingListPrompt, "Error reading C:\\ADV\\NEW.ASC - Please",
       Shown::kCaller, false},
      {error::kPermissionDenied, 28525, Place::kListingMenu, "\nSorry John, your listing could not be saved",
       Shown::kCaller, false},
      {error::kPermissionDenied, 28540, Place::kListingMenu, "", Shown::kCaller, false},
      {error::kInputPastEnd, 30000, Place::kBackToMenu, "", Shown::kCaller, false},
      {error::kPermissionDenied, 40500, Place::kCloseAndEnd, "", Shown::kCaller, false},
      {error::kPathFileAccess, 41000, Place::kCloseAndEnd, "Error opening COM1", Shown::kLocal, true},
      {error::kInputPastEnd, 42000, Place::kCloseAndEnd, "Error reading C:\\ADV\\NEW.ASC", Shown::kLocal, true},
      {error::kPermissionDenied, 44000, Place::kCloseAndEnd, "C:\\ADV\\NEW.ASC NODE 1 locked by another process!",
       Shown::kLocal, true},
      {error::kFileNotFound, 44000, Place::kCloseAndEnd, "Error reading C:\\ADV\\NEW.ASC", Shown::kLocal, true},
      {error::kPermissionDenied, 45000, Place::kCloseAndEnd, "locked by another process!", Shown::kLocal, true},
      {error::kIllegalFunctionCall, 5040, Place::kCloseAndEnd, "", Shown::kCaller, true},
      {error::kOverflow, 10200, Place::kCloseAndEnd, "", Shown::kCaller, true},
      {error::kInputPastEnd, 29990, Place::kCloseAndEnd, "", Shown::kCaller, true},
      {error::kInputPastEnd, 12345, Place::kCloseAndEnd, "Untrapped error.... Exiting Door", Shown::kLocal, true},
  };
  for (const Row& row : rows) {
    DoorScenario scenario;
    session::Door& door = scenario.Prepare();
    door.session.CallerFirstName = "John";
    door.config.SysopName = "Sysop";
    door.session.PortNumber = 1;
    door.session.Started = true;
    // PortNumber and the config have to be set by now: OpenPort is handed both the session and the
    // config.
    session::OpenPort(door.equipment.port, door.session, door.config);
    // Every row carries the same file name, yet only some messages show it: site 15530 must name
    // NEW.ASC, while site 20310 must name VINTA.BBS.
    Outcome outcome = Dispatch(door, Failure{row.error, Site{row.site}, "C:\\ADV\\NEW.ASC"});
    door.equipment.port.FlushOutput();
    std::string label = std::to_string(row.error) + " at " + std::to_string(row.site);
    EXPECT_EQ(outcome.place, row.place) << label;
    const std::string shown = row.where == Shown::kCaller ? scenario.Received() : scenario.Screen().Text();
    EXPECT_NE(shown.find(row.text), std::string::npos) << label << ": " << shown;
    EXPECT_EQ(!scenario.ReadFile("VINTA.LOG").empty(), row.logged) << label;
  }
}

// A failure that ends the door names its file and the system's reason on the
// sysop's channel, and leaves the reason below the notice on the local screen.
TEST(ErrorDispatch, TheRowsThatEndTheDoorTellTheSysopWhy) {
  // Only the end of the told line is compared: C:\ADV\NEW.ASC reaches the sysop as a host path, of
  // which just /ADV/NEW.ASC is fixed here.
  const struct {
    Failure failure;
    std::string told;  // the end of the one line told
    int row;           // where the reason is shown once the session has ended
    std::string shown;
  } rows[] = {
      {Failure{error::kInputPastEnd, Site{12345}, "C:\\ADV\\NEW.ASC", "Input/output error"},
       "/ADV/NEW.ASC: Input/output error): the file ends too early (error 62)", 13,
       "/ADV/NEW.ASC: Input/output error): the file ends too early (error 62)"},
      {Failure{error::kIllegalFunctionCall, Site{5040}},
       "node 1: the session ended at site 5040: a value the door cannot use (error 5)", 2,
       "a value the door cannot use (error 5)"},
      {Failure{error::kDeviceUnavailable, Site::kPort, "", "cannot open /dev/ttyS1: No such file or directory"},
       "node 1: cannot open the caller's line COM1: cannot open /dev/ttyS1: No such file or directory", 2,
       "cannot open /dev/ttyS1: No such file or directory"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.told);
    DoorScenario scenario;
    session::Door& door = scenario.Prepare();
    door.session.NoSerial = true;
    std::vector<std::string> told;
    // Collects the lines in a vector in place of the real channel, so that their number can be
    // checked too.
    door.equipment.tell_sysop = [&told](const std::string& line) { told.push_back(line); };
    EXPECT_EQ(Dispatch(door, row.failure).place, Place::kCloseAndEnd);
    ASSERT_EQ(told.size(), 1u);
    // Guards the subtraction below, which would wrap round for a line shorter than the expected
    // end and make substr throw.
    ASSERT_GE(told[0].size(), row.told.size());
    EXPECT_EQ(told[0].substr(told[0].size() - row.told.size()), row.told);
    // The dispatch gathers the reasons in the door; they are put on the screen here, so this has
    // to come before the row is read.
    session::ShowSysopReasons(door.equipment.console, door.sysop_reasons);
    EXPECT_NE(scenario.Screen().Row(row.row).find(row.shown), std::string::npos) << scenario.Screen().Text();
  }
}

// The notices that end the door ring the sysop's bell; the
// messages printed plainly do not.
TEST(ErrorDispatch, TheBellRingsWithTheFatalNoticesAndTheUntrappedError) {
  const struct {
    std::int16_t error;
    std::int32_t site;
    int bells;
  } rows[] = {
      {error::kInputPastEnd, 2, 0},         {error::kPathFileAccess, 41000, 0}, {error::kInputPastEnd, 42000, 1},
      {error::kPermissionDenied, 44000, 1}, {error::kInputPastEnd, 45000, 1},   {error::kInputPastEnd, 12345, 1},
  };
  for (const auto& row : rows) {
    DoorScenario scenario;
    session::Door& door = scenario.Prepare();
    door.session.NoSerial = true;
    // The outcome is dropped, but Dispatch is still needed to catch the Jump that would otherwise
    // end the test.
    Dispatch(door, Failure{row.error, Site{row.site}});
    EXPECT_EQ(scenario.bells(), row.bells) << row.error << " at " << row.site;
  }
}

// A board type's failures end the door with its drop file named, never as an
// untrapped error; a file held elsewhere is named locked where the type says so.
TEST(ErrorDispatch, EveryBoardTypeHasItsDropFileRows) {
  // Driven by the board type table itself, so a type added there is tested without a change here.
  for (const session::BoardType& type : session::BoardTypes()) {
    for (std::int16_t error : {error::kInputPastEnd, error::kPermissionDenied}) {
      SCOPED_TRACE(std::to_string(type.number) + " error " + std::to_string(error));
      DoorScenario scenario;
      session::Door& door = scenario.Prepare();
      door.session.NoSerial = true;
      EXPECT_EQ(Dispatch(door, Failure{error, type.site, "C:\\BOARD\\DROP"}).place, Place::kCloseAndEnd);
      // Both conditions must hold: kInputPastEnd, or a type without tells_lock, has to give the
      // reading error instead.
      const bool locked = error == error::kPermissionDenied && type.tells_lock;
      const std::string notice = locked ? "C:\\BOARD\\DROP NODE 1 locked by another process!"
                                        : "Error reading C:\\BOARD\\DROP";
      const std::string screen = scenario.Screen().Text();
      EXPECT_NE(screen.find(notice), std::string::npos) << screen;
      // The place cannot show this, since an untrapped error goes to kCloseAndEnd as well; the
      // wording has to be searched.
      EXPECT_EQ(screen.find("Untrapped"), std::string::npos) << screen;
    }
  }
}

// One door goes through four failures in turn, so each check sees the state the earlier ones left.
TEST(ErrorDispatch, RowsThatChangeTheSession) {
  DoorScenario scenario;
  session::Door& door = scenario.Prepare();
  door.session.NoSerial = true;
  door.session.ColourMode = true;
  door.session.ResetSequence = "\x1b[0m";
  door.session.Started = true;
  Dispatch(door, Failure{error::kInputPastEnd, Site::kColourFile});
  EXPECT_FALSE(door.session.ColourMode);
  // One NUL byte, not an empty string; the length is given because a plain "\0" literal would
  // convert to an empty string.
  EXPECT_EQ(door.session.ResetSequence, std::string(1, '\0'));
  Dispatch(door, Failure{error::kInputPastEnd, Site::kPrelude});
  EXPECT_TRUE(door.session.menu_return.KeepScreen);
  Dispatch(door, Failure{error::kInputPastEnd, Site::kHeaderFile});
  EXPECT_EQ(door.session.list.HeaderText, "\nHeader Information not found for this list. Please tell Sysop.");
  double before = scenario.clock.SecondsSinceMidnight();
  Dispatch(door, Failure{error::kDeviceIo, Site{100}});
  // The device error costs one second on the scenario's clock. Taking the difference makes the
  // time of day at the start irrelevant.
  EXPECT_EQ(scenario.clock.SecondsSinceMidnight() - before, 1);
}

}  // namespace
}  // namespace vinta::control
