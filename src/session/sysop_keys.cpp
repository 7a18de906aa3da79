/*
 * Ends the door at the sysop's key, or holds a chat between him and the caller. Both entries turn
 * away a session without a serial line before anything else, by a jump to the command prompt. The
 * chat loop takes one character at a time from either side and shows it to both, and the steps
 * around it save the time left and the text last sent, then put them back.
 */
#include "session/sysop_keys.h"

#include "machine/console.h"
#include "machine/keyboard.h"
#include "session/caller_io.h"
#include "session/caller_keys.h"
#include "session/local_colour.h"
#include "session/node_report.h"
#include "session/shared_texts.h"

namespace vinta::session {
namespace {

constexpr int kBlinkingBrightRed = 28;
constexpr int kBlinkingBlue = 17;
constexpr int kEsc = 27;
constexpr float kIdleSecondsAfterChat = 240;

[[noreturn]] void NotInLocalMode(machine::Console& console, const std::string& message) {
  console.Write(CR + LF + CR + LF);
  console.SetColour(kBlinkingBrightRed, 0);
  console.Write(message);
  PlainLocalColour(console);
  console.Write(CR + LF + CR + LF);
  GoTo(Place::kCommandPrompt);
}

// One character typed on either side: shown to both. Enter, however a terminal
// sends it, is one new line on both screens.
void Relay(Door& door, int code) {
  if (code == kBackspace) {
    door.equipment.console.Write(LocalErase);
    SendToCaller(door, RemoteErase);
    return;
  }
  std::string bytes = code == kEnter ? CR + LF : std::string(1, static_cast<char>(code));
  door.equipment.console.Write(bytes);
  SendToCaller(door, bytes);
}

// The next character of the chat, -1 when none, -kEsc when the sysop ends it.
// Extended keys, the sysop's and the caller's, have no character and are dropped.
int NextChatCharacter(Door& door) {
  // The caller goes first; a key of the sysop's waits for a later pass. An ESC from the caller
  // stays 27 and is relayed, while the sysop's becomes -27, so only his ends the chat.
  if (int code = NextCallerKey(door); code >= 0) return code;
  machine::PcKey key = door.equipment.keyboard.Poll();
  if (key.kind != machine::KeyKind::kCharacter) return -1;
  return key.code == kEsc ? -kEsc : key.code;
}

void ChatUntilEscape(Door& door) {
  constexpr double kIdleWait = 60;
  for (;;) {
    int code = NextChatCharacter(door);
    // Tested before the check below, which would take -27 for "nothing typed" and wait.
    if (code == -kEsc) return;
    if (code < 0) {
      AwaitInput(door, kIdleWait);
    } else {
      Relay(door, code);
    }
  }
}

}  // namespace

void SysopEnd(Door& door) {
  if (door.session.NoSerial) NotInLocalMode(door.equipment.console, "[F8] not available in local mode");
  // Noted before the jump, as GoTo does not come back.
  NoteEnding(door.node_report.ending, "the sysop ended it (F8)");
  GoTo(Place::kLeaveDoor);
}

void SysopChat(Door& door) {
  if (door.session.NoSerial) NotInLocalMode(door.equipment.console, "Chat is not available in local mode.");
  CallerIoState& io = door.io;
  float now = WholeSecondsNow(ClockOf(door));
  // With the end at second 5000 and the chat opened at 4000, 1000 is kept; if the chat closes at
  // 4300, SetTimeLeft gets 4300 and the same 1000.
  float seconds_left = door.session.budget.EndSecond - now;
  // Read before the chat sends lines of its own, and sent again after it.
  const std::string waiting_text = door.terminal.LastSent();
  door.terminal.CloseOpenLine();
  door.terminal.Send("");
  door.terminal.Send("");
  machine::Console& console = door.equipment.console;
  console.SetColour(kBlinkingBlue, 0);
  console.Write("[ Press ESC to end chat mode ]" + CR + LF);
  PlainLocalColour(console);
  console.Write(CR + LF);
  door.terminal.Say(kPlainColour, "Hello " + door.session.CallerFirstName + ", This is " + door.config.SysopName +
                                      " in 2 way chat mode,");
  io.InChat = true;
  ReportChat(ReporterOf(door), true);
  ChatUntilEscape(door);
  io.InChat = false;
  SetTimeLeft(door.session.budget, WholeSecondsNow(ClockOf(door)), seconds_left);
  RestartIdleDeadline(ClockOf(door), kIdleSecondsAfterChat);
  ReportChat(ReporterOf(door), false);
  door.terminal.ForgetTyped();
  door.terminal.Say(kPromptColour, LF + "Chat mode terminated" + LF);
  door.terminal.Send(waiting_text);
}

}  // namespace vinta::session
