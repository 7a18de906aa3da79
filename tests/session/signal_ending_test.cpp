// The board's signals end a session by whom it serves: a remote caller loses his
// carrier on either, a caller at the sysop's terminal goes back to the board on
// SIGTERM. The signals arrive while the door waits at its command prompt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/door_scenario.h"

namespace vinta::session {
namespace {

using testing::DoorScenario;

enum class Caller { kRemote, kLocal, kLocalRun };

struct Case {
  const char* name;
  Caller caller;
  std::function<void(testing::FakeSignals&)> signal;  // nothing: none arrives
  const char* ending;                                 // what the watchers hear (a local run: nothing)
  bool dropped_carrier;                               // the log says so
};

void WriteBoard(DoorScenario& scenario, Caller caller) {
  if (caller == Caller::kRemote) return scenario.WriteRemoteBoard();
  scenario.WriteFile("VINTA1.DEF", testing::NodeConfigLine(2));
  scenario.WriteFile("VINTA.MEN", "The menu\r\n");
  // COM0: the caller logged on at the board's own keyboard.
  scenario.WriteFile("BOARD/DORINFO1.DEF",
                     testing::DorinfoFile("DEMO", "CALLER", "COM0", "0 BAUD,N,8,1", "2", 60));
}

TEST(SignalEnding, EachSignalEndsTheSessionAsItsCallerExpects) {
  const auto hangup = [](testing::FakeSignals& s) { s.Hangup(); };
  const auto terminate = [](testing::FakeSignals& s) { s.Terminate(); };
  const auto both = [](testing::FakeSignals& s) {
    s.Hangup();
    s.Terminate();
  };
  const Case cases[] = {
      {"remote, none", Caller::kRemote, nullptr, "the caller quit", false},
      {"remote, SIGHUP", Caller::kRemote, hangup, "the caller's carrier was lost", true},
      {"remote, SIGTERM", Caller::kRemote, terminate, "the caller's carrier was lost", true},
      {"local, none", Caller::kLocal, nullptr, "the caller quit", false},
      {"local, SIGHUP", Caller::kLocal, hangup, "the caller's carrier was lost", true},
      {"local, SIGTERM", Caller::kLocal, terminate, "the board ended it (SIGTERM)", false},
      {"local, both", Caller::kLocal, both, "the caller's carrier was lost", true},
      {"local run, SIGHUP", Caller::kLocalRun, hangup, nullptr, true},
      {"local run, SIGTERM", Caller::kLocalRun, terminate, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DoorScenario scenario;
    WriteBoard(scenario, c.caller);
    Door& door = scenario.Prepare();
    door.session.LocalRun = door.session.NoSerial = c.caller == Caller::kLocalRun;
    std::vector<std::string> endings;
    door.equipment.publish_end = [&endings](const std::string& how) { endings.push_back(how); };
    // Without a signal the caller quits; a signal must end the session by itself,
    // at once, where a caller who types nothing would only meet the idle limit.
    if (c.signal) {
      scenario.Then([&] { c.signal(scenario.signals); });
    } else if (c.caller == Caller::kRemote) {
      scenario.CallerTypes("Q\r");
    } else {
      scenario.SysopTypes("Q\r");
    }
    const double start = scenario.clock.SecondsSinceMidnight();
    scenario.Run();
    EXPECT_LT(scenario.clock.SecondsSinceMidnight() - start, 5) << "ended at once, not by a limit";
    const std::vector<std::string> told = c.ending == nullptr ? std::vector<std::string>{}
                                                               : std::vector<std::string>{c.ending};
    EXPECT_EQ(endings, told);
    const std::string log = scenario.ReadFile("VINTA.LOG");
    EXPECT_EQ(log.find(" Dropped Carrier ") != std::string::npos, c.dropped_carrier) << log;
    EXPECT_FALSE(scenario.local_run_over()) << "a run that a signal ended ends the program";
  }
}

}  // namespace
}  // namespace vinta::session
