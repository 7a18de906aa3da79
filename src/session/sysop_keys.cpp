#include "session/sysop_keys.h"

#include "machine/console.h"
#include "machine/keyboard.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/node_report.h"
#include "session/shared_texts.h"

namespace vinta::session {
namespace {

constexpr int kBlinkingBrightRed = 28;
constexpr int kBlinkingBlue = 17;
constexpr int kEsc = 27;
constexpr float kIdleSecondsAfterChat = 240;

[[noreturn]] void NotInLocalMode(Door& door, const std::string& message) {
  ShowLocal(door, CR + LF + CR + LF);
  SetLocalColour(door, kBlinkingBrightRed, 0);
  ShowLocal(door, message);
  SetLocalColour(door, 7, 0);
  ShowLocal(door, CR + LF + CR + LF);
  GoTo(Place::kCommandPrompt);
}

// One character typed on either side: shown to both. Enter makes one new line on
// both screens whether a terminal sends it as CR, LF or CR LF: a lone LF would only
// move down, and a LF just after a CR adds nothing.
void Relay(Door& door, int code, int previous) {
  if (IsEraseKey(code)) {
    ShowLocal(door, LocalErase);
    SendToCaller(door, RemoteErase);
    return;
  }
  if (code == 10 && previous == 13) return;
  std::string bytes = code == 13 || code == 10 ? CR + LF : std::string(1, static_cast<char>(code));
  ShowLocal(door, bytes);
  SendToCaller(door, bytes);
}

// The next character of the chat, -1 when none, kEsc when the sysop ends it.
// The sysop's extended keys have no character and are dropped.
int NextChatCharacter(Door& door) {
  serial::SerialPort& port = door.machine.port;
  bool waiting = port.PortHasChar();
  CheckLineEvents(door);
  if (waiting) return static_cast<unsigned char>(port.PortReadChar());
  machine::PcKey key = door.machine.keyboard.Poll();
  if (key.kind != 1) return -1;
  return key.code == kEsc ? -kEsc : key.code;
}

void ChatUntilEscape(Door& door) {
  constexpr double kIdleWait = 60;
  int previous = -1;
  for (;;) {
    int code = NextChatCharacter(door);
    if (code == -kEsc) return;
    if (code < 0) {
      AwaitInput(door, kIdleWait);
    } else {
      Relay(door, code, previous);
      previous = code;
    }
  }
}

}  // namespace

void SysopEnd(Door& door) {
  if (door.session.NoSerial) NotInLocalMode(door, "[F8] not available in local mode");
  NoteEnding(door, "the sysop ended it (F8)");
  GoTo(Place::kLeaveDoor);
}

void SysopChat(Door& door) {
  if (door.session.NoSerial) NotInLocalMode(door, "Chat is not available in local mode.");
  CallerIoState& io = door.io;
  float now = WholeSecondsNow(door);
  float seconds_left = door.session.budget.EndSecond - now;
  std::string waiting_text = io.OutText;
  io.NoNewline = false;
  Send(door, "");
  Send(door, "");
  SetLocalColour(door, kBlinkingBlue, 0);
  ShowLocal(door, "[ Press ESC to end chat mode ]" + CR + LF);
  SetLocalColour(door, 7, 0);
  ShowLocal(door, CR + LF);
  Say(door, 7, false,
      "Hello " + door.session.CallerFirstName + ", This is " + door.config.SysopName + " in 2 way chat mode,");
  io.InChat = true;
  ReportChat(door, true);
  ChatUntilEscape(door);
  io.InChat = false;
  SetTimeLeft(door, WholeSecondsNow(door), seconds_left);
  RestartIdleDeadline(door, kIdleSecondsAfterChat);
  ReportChat(door, false);
  io.InText.clear();
  Say(door, 7, true, LF + "Chat mode terminated" + LF);
  io.OutText = waiting_text;
  PutLine(door);
}

}  // namespace vinta::session
