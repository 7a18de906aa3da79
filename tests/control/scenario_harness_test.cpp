// The scenario harness itself: a script the door never finishes fails its test, so
// that no check in it can be skipped unnoticed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/door_scenario.h"

namespace vinta::testing {
namespace {

TEST(ScenarioHarness, StepsAfterTheSessionEndedFailTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        DoorScenario scenario;
        scenario.WriteRemoteBoard();
        scenario.CallerTypes("Q\r");
        scenario.Then([] { ADD_FAILURE() << "a check that never runs"; });
        scenario.CallerTypes("X\r");
        scenario.Run();
      },
      "the door never came to 2 step(s) of its script:\n  a step of the test's own");
}

TEST(ScenarioHarness, KeysNoRoutineReadFailWhenTheScenarioEnds) {
  EXPECT_NONFATAL_FAILURE(
      {
        DoorScenario scenario;
        scenario.Prepare();
        scenario.CallerTypes("Q\r");
      },
      "the caller types \"Q\\r\"");
}

TEST(ScenarioHarness, ADoorThatWaitsWhereTheSessionWasToEndFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        DoorScenario scenario;
        scenario.WriteRemoteBoard();
        scenario.CallerTypes("X\r");
        scenario.SessionEnds();
        scenario.Run();
      },
      "the door waited for input where its session was to have ended");
}

}  // namespace
}  // namespace vinta::testing
