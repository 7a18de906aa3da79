/*
 * Hands ErrorDispatch errors and sites as bare numbers and checks the place it jumps to, the text
 * shown, the log, the bell and the changed session fields. Dispatch wraps the call and turns the
 * exceptions it may leave by into an Outcome that can be compared. The file a message names is set
 * in door.session.ErrorFileName before the dispatch and is not part of the Failure. The two table
 * tests build a scenario for each row; the last test sends one door through all its failures.
 */
#include "door/error_dispatch.h"

#include <gtest/gtest.h>

#include <optional>

#include "session/start_up.h"
#include "support/door_scenario.h"

namespace vinta::door {
namespace {

using session::Failure;
using session::Place;
using testing::DoorScenario;

// Where ErrorDispatch sent the session.
struct Outcome {
  std::optional<Place> place;  // none: it returned to the failed step
  // True only after SessionEnd, when place is empty just as it is after a return.
  bool ended = false;
};

enum class Shown { kCaller, kLocal };

// A row with an empty text passes the search on any output, which leaves its place and log flag as
// the real checks.
struct Row {
  std::int16_t error;
  std::int32_t site;
  std::optional<Place> place;
  std::string text;
  Shown where;
  bool logged;
};

// Catches just the two exceptions that carry the session elsewhere; another type would escape and
// fail the test.
Outcome Dispatch(session::Door& door, const Failure& failure) {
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
  // Place and log flag vary on their own: 44000 with error 53 and 56600 both expect "Error reading
  // C:\ADV\NEW.ASC" on the local screen, but the first ends the door and is logged, while the
  // second goes to kConvertList and is not.
  const Row rows[] = {
      {57, 20110, Place::kCommandPrompt, "", Shown::kCaller, false},
      {24, 7000, Place::kCommandPrompt, "", Shown::kCaller, false},
      {62, 2, Place::kReturnToBoard, "Error Initializing Door", Shown::kLocal, true},
      {62, 2297, Place::kMainMenu, "", Shown::kCaller, false},
      {62, 2697, Place::kLeaveDoor, "", Shown::kCaller, false},
      {5, 7000, Place::kCommandPrompt, "John, Error reading VINTA.HLP - Please tell Sysop\n", Shown::kCaller, false},
      {62, 8100, Place::kMainMenu, "John, Error reading VINTA.SYM/VINTA.INF - Please tell Sysop\r\n", Shown::kCaller,
       false},
      {62, 8210, std::nullopt, "", Shown::kCaller, false},
      {62, 15110, Place::kMainMenu, "Error reading VINTA.ADV - Please tell Sysop", Shown::kCaller, false},
      {62, 15530, Place::kAdViewer, "John, Error reading C:\\ADV\\NEW.ASC Please tell Sysop\n", Shown::kCaller, false},
      {62, 20310, Place::kMainMenu, "Error reading VINTA.BBS - Please", Shown::kCaller, false},
      {62, 20510, Place::kCatalogPrompt, "Error reading C:\\ADV\\NEW.ASC - Please tell Sysop\n", Shown::kCaller, false},
      {62, 25050, Place::kMainMenu, "Error reading VINTA.DWN", Shown::kCaller, false},
      {62, 25310, Place::kDownloadCatalogPrompt, "\nError Reading VINTA.PRO - Please tell Sysop\n", Shown::kCaller, false},
      {70, 25525, std::nullopt, "", Shown::kCaller, false},
      {68, 25540, std::nullopt, "", Shown::kCaller, true},
      {62, 27110, Place::kMainMenu, "Error reading VINTA.USR", Shown::kCaller, false},
      {62, 27760, Place::kListingListPrompt, "Error reading C:\\ADV\\NEW.ASC - Please", Shown::kCaller, false},
      {70, 28525, Place::kListingMenu, "\nSorry John, your listing could not be saved", Shown::kCaller, false},
      {70, 28540, Place::kListingMenu, "", Shown::kCaller, false},
      {62, 30000, Place::kBackToMenu, "", Shown::kCaller, false},
      {70, 40500, Place::kCloseAndEnd, "", Shown::kCaller, false},
      {75, 41000, Place::kCloseAndEnd, "Error opening COM1", Shown::kLocal, false},
      {62, 42000, Place::kCloseAndEnd, "Error reading C:\\ADV\\NEW.ASC", Shown::kLocal, true},
      {70, 44000, Place::kCloseAndEnd, "C:\\ADV\\NEW.ASC NODE 1 locked by another process!", Shown::kLocal, true},
      {53, 44000, Place::kCloseAndEnd, "Error reading C:\\ADV\\NEW.ASC", Shown::kLocal, true},
      {70, 45000, Place::kCloseAndEnd, "locked by another process!", Shown::kLocal, true},
      {53, 56150, Place::kConvertList, "C:\\ADV\\NEW.ASC Not Found", Shown::kLocal, false},
      {62, 56600, Place::kConvertList, "Error reading C:\\ADV\\NEW.ASC", Shown::kLocal, false},
      {75, 56760, Place::kConvertList, "Error creating C:\\ADV\\NEW.ASC", Shown::kLocal, false},
      {5, 5040, Place::kCloseAndEnd, "", Shown::kCaller, true},
      {6, 10200, Place::kCloseAndEnd, "", Shown::kCaller, true},
      {62, 29990, Place::kCloseAndEnd, "", Shown::kCaller, true},
      {62, 12345, Place::kCloseAndEnd, "Untrapped error.... Exiting Door", Shown::kLocal, true},
  };
  for (const Row& row : rows) {
    // A new scenario for each row keeps the log and the screen free of earlier rows' text.
    DoorScenario scenario;
    session::Door& door = scenario.Prepare();
    door.session.CallerFirstName = "John";
    door.config.SysopName = "Sysop";
    door.session.ErrorFileName = "C:\\ADV\\NEW.ASC";
    door.session.PortNumber = 1;
    door.session.Started = true;
    // The rows that expect text at the caller need an open line, and PortNumber has to be set
    // before it is opened.
    session::OpenPort(door);
    Outcome outcome = Dispatch(door, Failure{row.error, row.site});
    // Anything still waiting in the port would be missing from Received.
    door.machine.port.FlushOutput();
    std::string label = std::to_string(row.error) + " at " + std::to_string(row.site);
    EXPECT_EQ(outcome.place, row.place) << label;
    const std::string shown = row.where == Shown::kCaller ? scenario.Received() : scenario.Screen().Text();
    EXPECT_NE(shown.find(row.text), std::string::npos) << label << ": " << shown;
    EXPECT_EQ(!scenario.ReadFile("VINTA.LOG").empty(), row.logged) << label;
  }
}

// The notices that end the door or a conversion ring the sysop's bell; the
// messages printed plainly do not.
TEST(ErrorDispatch, TheBellRingsWithTheFatalNoticesAndTheUntrappedError) {
  // Sites 2 and 41000 also show a local message, yet must stay silent, so a text on the screen
  // does not imply a bell.
  const struct {
    std::int16_t error;
    std::int32_t site;
    int bells;
  } rows[] = {
      {62, 2, 0},     {75, 41000, 0}, {62, 42000, 1}, {70, 44000, 1},
      {62, 45000, 1}, {53, 56150, 1}, {75, 56760, 1}, {62, 12345, 1},
  };
  for (const auto& row : rows) {
    DoorScenario scenario;
    session::Door& door = scenario.Prepare();
    // No port is opened here, so the session is marked as having no serial line.
    door.session.NoSerial = true;
    Dispatch(door, Failure{row.error, row.site});
    EXPECT_EQ(scenario.bells(), row.bells) << row.error << " at " << row.site;
  }
}

TEST(ErrorDispatch, RowsThatChangeTheSession) {
  DoorScenario scenario;
  session::Door& door = scenario.Prepare();
  door.session.NoSerial = true;
  door.session.ColourMode = true;
  door.session.ResetSequence = "\x1b[0m";
  door.session.Started = true;
  Dispatch(door, Failure{62, 30000});
  EXPECT_FALSE(door.session.ColourMode);
  // A single NUL byte is expected, so the sequence has length 1 and does not compare equal to an
  // empty string.
  EXPECT_EQ(door.session.ResetSequence, std::string(1, '\0'));
  Dispatch(door, Failure{62, 2297});
  EXPECT_TRUE(door.session.KeepScreen);
  Dispatch(door, Failure{62, 8210});
  EXPECT_EQ(door.session.HeaderText, "\nHeader Information not found for this list. Please tell Sysop.");
  double before = scenario.clock.SecondsSinceMidnight();
  Dispatch(door, Failure{57, 100});
  // Only the failure's own wait is expected to move the scenario's clock between the two readings,
  // by one whole second.
  EXPECT_EQ(scenario.clock.SecondsSinceMidnight() - before, 1);
}

}  // namespace
}  // namespace vinta::door
