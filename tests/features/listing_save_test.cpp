#include "features/listing_save.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/file_system.h"
#include "session/event_log.h"
#include "support/door_scenario.h"

namespace vinta::features {
namespace {

using testing::DoorScenario;

// How long a log line waits for a VINTA.LOG that another node holds.
double WaitForHeldLog(DoorScenario& scenario) {
  session::Door& door = scenario.door();
  const platform::OpenResult held =
      door.equipment.files.Open("VINTA.LOG", platform::Access::kAppend, platform::Share::kDenyAll);
  EXPECT_TRUE(held.ok());
  const double before = scenario.clock.SecondsSinceMidnight();
  EXPECT_THROW(session::LogEvent(session::EventLogOf(door), " Dropped Carrier ", session::Site::kExit),
               session::Failure);
  door.equipment.files.Close(held.descriptor);
  return scenario.clock.SecondsSinceMidnight() - before;
}

// The longer retries are the save's alone: whether it stored the listing or
// failed at the database or at its log line, the next writer waits the usual time.
TEST(ListingSave, TheNextWriterWaitsTheUsualTimeHoweverTheSaveEnded) {
  const struct {
    const char* name;
    std::optional<std::string> held;  // the file another node holds during the save
    bool fails;
  } cases[] = {
      {"stored", std::nullopt, false},
      {"database held", "C:\\LIST\\BBSLIST.USR", true},
      {"log held", "VINTA.LOG", true},
  };
  const double usual_wait = 3 * 1 * platform::FileSystem::kRetryDelayUnitSeconds;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DoorScenario scenario;
    session::Door& door = scenario.Prepare();
    door.session.ShareLoaded = true;
    door.session.listing.DatabaseName = "BBSLIST.USR";
    scenario.WriteFile("LIST/BBSLIST.USR", "");
    platform::OpenResult held{};
    if (c.held) held = door.equipment.files.Open(*c.held, platform::Access::kAppend, platform::Share::kDenyAll);
    lists::ListingAnswers answers;
    answers.phone = "201-555-1212";
    bool failed = false;
    try {
      SaveListing(door, answers);
    } catch (const session::Failure&) {
      failed = true;
    }
    if (c.held) door.equipment.files.Close(held.descriptor);
    EXPECT_EQ(failed, c.fails);
    EXPECT_NEAR(WaitForHeldLog(scenario), usual_wait, 0.01);
  }
}

}  // namespace
}  // namespace vinta::features
