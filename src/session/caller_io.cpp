#include "session/caller_io.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "machine/console.h"
#include "machine/keyboard.h"
#include "platform/clock.h"
#include "platform/input_wait.h"
#include "platform/signal_ending.h"
#include "serial/serial_port.h"
#include "session/caller_keys.h"
#include "session/node_report.h"
#include "session/shared_texts.h"
#include "session/sysop_keys.h"

namespace vinta::session {

// In the last seconds before midnight a session whose end lies beyond it pauses for
// 4 seconds, which carries the door over midnight; the session's clock then moves
// the end time into the new day, as it does whenever the door finds the date moved on.
// Every line shown asks, so until those seconds come it reads the seconds alone.
void CorrectForMidnight(Door& door) {
  constexpr float kLastSecondWithoutPause = 86397;
  if (door.session.budget.MidnightPending && SecondsMayExceed(ClockOf(door), kLastSecondWithoutPause) &&
      WholeSecondsNow(ClockOf(door)) > kLastSecondWithoutPause)
    PauseSeconds(door, 4);
}

void CheckLineEvents(Door& door) {
  bool remote = !door.session.NoSerial;
  if (remote && door.equipment.port.CarrierEventPending()) GoTo(Place::kCarrierLost);
  if (remote && door.equipment.port.OutputStalled()) EndForStalledOutput(door);
  // Signals count even before the port has been looked at. A caller at the sysop's
  // terminal is gone, too, when that terminal goes away.
  const platform::SignalEnding ending = platform::EndingBySignal(
      door.equipment.signals, remote ? platform::SignalSeat::kRemoteCaller : platform::SignalSeat::kLocalCaller);
  if (ending == platform::SignalEnding::kCarrierLost) GoTo(Place::kCarrierLost);
  if (!remote && door.equipment.keyboard.Gone()) GoTo(Place::kCarrierLost);
  if (ending == platform::SignalEnding::kReturnToBoard) {
    NoteEnding(door.node_report.ending, "the board ended it (SIGTERM)");
    GoTo(Place::kReturnToBoard);
  }
}

namespace {

// The last words of a session that reached a limit go out before it returns to the
// board. A caller who takes none of them either is gone, as if he had hung up.
[[noreturn]] void ReturnAfterLastWords(Door& door) {
  FlushCallerOutput(door.equipment.port, door.session);
  CheckLineEvents(door);
  GoTo(Place::kReturnToBoard);
}

[[noreturn]] void EndForIdleness(Door& door) {
  NoteEnding(door.node_report.ending, "the caller gave no input in time");
  door.io.LastWords = true;
  // BASIC's leading blank of a number is the space after "in".
  const std::string idle_minutes = NumberText(door.config.IdleMinutes);
  door.terminal.Send(LF);
  door.terminal.Say(kErrorColour, LF + "No input in" + idle_minutes + " minutes." + LF);
  door.terminal.Say(kPromptColour, "Returning you to " + door.config.BoardName + "...." + LF);
  ReturnAfterLastWords(door);
}

[[noreturn]] void EndForTimeLimit(Door& door) {
  NoteEnding(door.node_report.ending, "the caller's time was used up");
  door.io.LastWords = true;
  door.terminal.Send(LF);
  door.terminal.Say(kErrorColour, LF + "TIME LIMIT EXCEEDED.");
  door.terminal.Say(kPromptColour, LF + "Returning you to " + door.config.BoardName + "...." + LF);
  ReturnAfterLastWords(door);
}

// The sysop's next key; none without asking when the wait just before saw none come
// and the keyboard holds none of its own.
machine::PcKey NextSysopKey(machine::Keyboard& keyboard, bool& keyboard_quiet) {
  if (std::exchange(keyboard_quiet, false) && keyboard.PendingMilliseconds() != 0) return {};
  return keyboard.Poll();
}

// Sleeps, and acts at once on a signal that cut the sleep short: a pause does not
// keep the session from ending.
void Nap(Door& door, double seconds) {
  door.equipment.clock.Sleep(seconds);
  CheckLineEvents(door);
}

}  // namespace

void GoTo(Place place) { throw Jump{place}; }

void WaitForInput(Door& door) {
  double now = door.equipment.clock.SecondsSinceMidnight();
  double timeout = door.session.budget.EndSecond + 1 - now;
  if (!door.session.LocalRun) timeout = std::min(timeout, door.io.IdleDeadline + 1 - now);
  if (door.session.budget.MidnightPending) timeout = std::min(timeout, 86398 - now);
  AwaitInput(door, timeout);
}

int TakeSysopKey(Door& door) {
  machine::PcKey key = NextSysopKey(door.equipment.keyboard, door.io.KeyboardQuiet);
  if (key.kind == machine::KeyKind::kExtended) {
    if (key.code == machine::scan::kF8) SysopEnd(door);
    if (key.code == machine::scan::kF10) SysopChat(door);
    return -1;
  }
  return key.kind == machine::KeyKind::kCharacter ? key.code : -1;
}

void CheckIdleDeadline(Door& door) {
  if (!door.session.LocalRun && WholeSecondsNow(ClockOf(door)) > door.io.IdleDeadline) EndForIdleness(door);
}

void AwaitInput(Door& door, double max_seconds) {
  constexpr double kLongestWait = 60;
  Equipment& equipment = door.equipment;
  FlushCallerOutput(equipment.port, door.session);
  if (equipment.show_local) equipment.show_local();
  // After the screen is drawn: drawing it may find the sysop's terminal gone, and
  // then no key can end the wait.
  CheckLineEvents(door);
  if (!door.session.NoSerial && equipment.port.HasReceived()) return;
  double timeout = std::min(max_seconds, kLongestWait);
  for (int pending : {equipment.keyboard.PendingMilliseconds(),
                      door.session.NoSerial ? -1 : CallerKeyWaitMilliseconds(door.io.Keys, equipment.clock)})
    if (pending >= 0) timeout = std::min(timeout, pending / 1000.0);
  equipment.input_wait.WaitForInput(std::max(timeout, 0.001));
  const platform::WaitFindings findings = equipment.input_wait.LastFindings();
  if (!door.session.NoSerial && findings.line_watched && !findings.line_hung_up) equipment.port.NoteCarrierSeen();
  door.io.KeyboardQuiet = findings.keyboard_watched && !findings.keyboard_ready;
}

std::string NumberText(long value) {
  // The blank is put in front by count: g++ 12 takes a literal joined to a
  // string, inlined here, for an overlapping copy (-Wrestrict).
  std::string text = std::to_string(value);
  if (value >= 0) text.insert(0, 1, ' ');
  return text;
}

void SendToCaller(Door& door, std::string_view bytes) {
  if (door.session.NoSerial) return;
  door.equipment.port.PortSendText(bytes);
  CheckLineEvents(door);
}

void FlushCallerOutput(serial::SerialPort& port, const DoorSession& session) {
  if (!session.NoSerial) port.FlushOutput();
}

void RestartIdleDeadline(const SessionClock& time, float seconds) {
  time.idle_deadline = WholeSecondsNow(time) + seconds;
}

void CheckTimeLimit(Door& door) {
  if (TimeLimitReached(ClockOf(door), door.io.InChat)) EndForTimeLimit(door);
}

bool TimeLimitReached(const SessionClock& time, bool in_chat) {
  return !in_chat && WholeSecondsNow(time) > time.budget.EndSecond;
}

void EndForStalledOutput(Door& door) {
  door.equipment.port.ClearOutputStall();
  if (door.io.LastWords) GoTo(Place::kCarrierLost);
  if (TimeLimitReached(ClockOf(door), door.io.InChat)) EndForTimeLimit(door);
  EndForIdleness(door);
}

void ShowFile(Door& door) {
  TextFile& file = *door.work_file;
  while (!file.AtEnd()) {
    std::string line = file.ReadLine(Site::kColourFile);
    door.equipment.console.WriteAnsi(line);
    SendToCaller(door, line + CR + LF);
    door.equipment.console.Write(CR + LF);
  }
}

void PauseSeconds(Door& door, double seconds) {
  if (seconds < 1) return;
  platform::Clock& clock = door.equipment.clock;
  double target = clock.SecondsSinceMidnight() + seconds;
  if (target >= platform::kSecondsPerDay) {
    while (clock.SecondsSinceMidnight() > seconds) Nap(door, platform::kSecondsPerDay - clock.SecondsSinceMidnight());
    target -= platform::kSecondsPerDay;
  }
  for (double now = clock.SecondsSinceMidnight(); now < target; now = clock.SecondsSinceMidnight()) {
    Nap(door, target - now);
  }
}

void CentreText(std::string& text) {
  double k = std::nearbyint(40.0 - static_cast<double>(text.size()) / 2.0 - 1.0);
  if (k > 0) text.insert(0, static_cast<std::size_t>(k), ' ');
}

}  // namespace vinta::session
