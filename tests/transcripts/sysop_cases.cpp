// The sysop's chat and F8, the session's time limit and the idle time-out, the
// caller's hang-up, and local runs from the maintenance menu.
#include "machine/keyboard.h"
#include "maintenance/maintenance_menu.h"
#include "transcripts/transcript_cases.h"

namespace vinta::testing {
namespace {

constexpr machine::PcKey kF8{machine::KeyKind::kExtended, machine::scan::kF8};
constexpr machine::PcKey kF10{machine::KeyKind::kExtended, machine::scan::kF10};
constexpr machine::PcKey kEsc{machine::KeyKind::kCharacter, 27};

}  // namespace

std::vector<TranscriptCase> SysopCases() {
  return {
      {"sysop_chat",
       [](TranscriptSession& t) {
         t.RemoteCaller();
         t.Enter("");
         t.scenario.SysopPresses(kF10);
         t.scenario.CallerTypes(
             "hi there\x7f\x7f"
             "e\r");
         t.scenario.SysopTypes("Welcome!\r");
         t.scenario.SysopPresses(kEsc);
         t.Answers({"", "Q"});
         t.Run();
       }},
      {"sysop_ends_session_f8",
       [](TranscriptSession& t) {
         t.RemoteCaller();
         t.Answers({"", "S"});
         t.scenario.TimePasses(30);
         t.scenario.SysopPresses(kF8);
         t.scenario.SessionEnds();
         t.Run();
       }},
      {"time_limit",
       [](TranscriptSession& t) {
         t.RemoteCaller("2", 3);
         t.Enter("");
         for (int minute = 0; minute < 2; ++minute) {
           t.scenario.TimePasses(60);
           t.Enter("H");
         }
         // The minutes left run out before the idle time-out's three.
         t.Run();
       }},
      {"idle_time_out",
       [](TranscriptSession& t) {
         t.RemoteCaller();
         t.Answers({"", "S"});
         // Nobody types: time passes until the door gives up.
         t.Run();
       }},
      {"carrier_lost",
       [](TranscriptSession& t) {
         t.RemoteCaller();
         t.Answers({"", "S", "1"});
         t.scenario.CallerHangsUp();
         t.scenario.SessionEnds();
         t.Run();
       }},
      {"local_test_run",
       [](TranscriptSession& t) {
         t.scenario.PrepareLocalRun();
         t.scenario.SysopTypes("\rS\r1\rA\r609\rN\rQ\rQ\r\r");
         t.Run();
       }},
      {"maintenance_local_runs",
       [](TranscriptSession& t) {
         t.scenario.SysopTypes("3\r1\r\rQ\r\r4\r1\r\rX\rQ\r\r5\r");
         t.Run([&t] { maintenance::MaintenanceMenu(t.scenario.Prepare().equipment); });
       }},
  };
}

}  // namespace vinta::testing
