// Start-ups of every board type, colour on and off, expert mode, the menu and help.
#include "support/early_drop_files.h"
#include "support/numbered_drop_files.h"
#include "transcripts/transcript_cases.h"

namespace vinta::testing {
namespace {

// The demo's node set up for a board type, its drop file written, and a caller who
// looks at the menu and quits.
TranscriptCase BoardStart(const std::string& name, int board_type, const std::string& drop_file,
                          const std::string& contents) {
  // Captures by value, since the parameters are gone by the time the case is played.
  return {name, [=](TranscriptSession& t) {
            // The session's constructor has already copied the demo board, so these two files are
            // written over that copy, and before Run takes its snapshot.
            t.scenario.WriteFile("VINTA1.DEF", NodeConfigLine(board_type));
            t.scenario.WriteFile("BOARD/" + drop_file, contents);
            t.Enter("");
            t.Enter("Q");
            t.Run();
          }};
}

}  // namespace

// The board type and the drop file's name have to be chosen together. The name alone doesn't tell
// the type: 2 and 3 both get a DORINFO1.DEF, and only the number in the node's configuration line
// separates them.
std::vector<TranscriptCase> StartCases() {
  DoorSysCaller door_sys;
  Door32Caller door32;
  // Set before the list is built, because Door32SysFile makes the drop file's text right there;
  // the case keeps that text, not the struct.
  door32.comm_type = "1";
  return {
      BoardStart("start_pcboard", 1, "PCBOARD.SYS", PcboardRecord("Y", "2400 ", "JOHN SMITH", 300)),
      BoardStart("start_rbbs", 2, "DORINFO1.DEF", DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45)),
      BoardStart("start_quickbbs", 3, "DORINFO1.DEF", DorinfoFile("ANN", "LEE", "COM2", "9600 BAUD,N,8,1", "0", 30)),
      BoardStart("start_auntie", 4, "AUNTIE.SYS", PcboardRecord("N", "1200 ", "ANN LEE", 12)),
      BoardStart("start_wildcat", 5, "CALLINFO.BBS", CallinfoFile("bob jones jr", "3", "15", "COLOR")),
      BoardStart("start_door_sys", 6, "DOOR.SYS", DoorSysFile(door_sys)),
      BoardStart("start_door32_sys", 7, "DOOR32.SYS", Door32SysFile(door32)),
      {"start_local_logon",
       [](TranscriptSession& t) {
         // SysopTypes gets its carriage returns written out, while Enter adds one itself. This
         // case writes no drop file.
         t.scenario.SysopTypes("\rQ\r");
         t.Run();
       }},
      {"colour_off_then_on",
       [](TranscriptSession& t) {
         // Passes "1" as the graphics answer in place of the default "2".
         t.RemoteCaller("1");
         t.Enter("");
         t.Enter("C");
         t.Enter("C");
         t.Enter("Q");
         t.Run();
       }},
      {"expert_mode",
       [](TranscriptSession& t) {
         t.RemoteCaller();
         t.Enter("");
         // X is sent twice with Z between, so the recording covers Z after a single X.
         t.Enter("X");
         t.Enter("Z");
         t.Enter("X");
         t.Enter("Q");
         t.Run();
       }},
      {"help_and_unknown_command",
       [](TranscriptSession& t) {
         t.RemoteCaller();
         t.Enter("");
         t.Enter("H");
         t.Enter("");
         t.Enter("");
         t.Enter("?");
         t.Enter("Q");
         t.Run();
       }},
  };
}

}  // namespace vinta::testing
