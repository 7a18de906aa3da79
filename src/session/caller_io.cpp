#include "session/caller_io.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "machine/as_index.h"
#include "machine/console.h"
#include "machine/keyboard.h"
#include "platform/clock.h"
#include "platform/input_wait.h"
#include "platform/signal_ending.h"
#include "serial/serial_port.h"
#include "session/caller_keys.h"
#include "session/node_report.h"
#include "session/shared_texts.h"
#include "session/status_line.h"
#include "session/sysop_keys.h"
#include "session/wrapped_text.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

constexpr std::size_t kInputStore = 161;

// In the last seconds before midnight a session whose end lies beyond it pauses for
// 4 seconds, which carries the door over midnight; the session's clock then moves
// the end time into the new day, as it does whenever the door finds the date moved on.
// Every line shown asks, so until those seconds come it reads the seconds alone.
void MidnightCorrection(Door& door) {
  constexpr float kLastSecondWithoutPause = 86397;
  if (door.session.budget.MidnightPending && SecondsMayExceed(ClockOf(door), kLastSecondWithoutPause) &&
      WholeSecondsNow(ClockOf(door)) > kLastSecondWithoutPause)
    PauseSeconds(door, 4);
}

}  // namespace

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
    NoteEnding(door.ending, "the board ended it (SIGTERM)");
    GoTo(Place::kReturnToBoard);
  }
}

namespace {

void SendLineFeed(Door& door) {
  door.io.OutText = LF;
  PutLine(door);
}

// The last words of a session that reached a limit go out before it returns to the
// board. A caller who takes none of them either is gone, as if he had hung up.
[[noreturn]] void ReturnAfterLastWords(Door& door) {
  if (!door.session.NoSerial) door.equipment.port.FlushOutput();
  CheckLineEvents(door);
  GoTo(Place::kReturnToBoard);
}

[[noreturn]] void EndForIdleness(Door& door) {
  NoteEnding(door.ending, "the caller gave no input in time");
  door.io.LastWords = true;
  // BASIC's leading blank of a number is the space after "in".
  const std::string idle_minutes = NumberText(door.config.IdleMinutes);
  SendLineFeed(door);
  Say(door, kErrorColour, LF + "No input in" + idle_minutes + " minutes." + LF);
  Say(door, kPromptColour, "Returning you to " + door.config.BoardName + "...." + LF);
  ReturnAfterLastWords(door);
}

[[noreturn]] void EndForTimeLimit(Door& door) {
  NoteEnding(door.ending, "the caller's time was used up");
  door.io.LastWords = true;
  SendLineFeed(door);
  Say(door, kErrorColour, LF + "TIME LIMIT EXCEEDED.");
  Say(door, kPromptColour, LF + "Returning you to " + door.config.BoardName + "...." + LF);
  ReturnAfterLastWords(door);
}

// The sysop's next key; none without asking when the wait just before saw none come
// and the keyboard holds none of its own.
machine::PcKey NextSysopKey(Door& door) {
  machine::Keyboard& keyboard = door.equipment.keyboard;
  if (std::exchange(door.io.KeyboardQuiet, false) && keyboard.PendingMilliseconds() != 0) return {};
  return keyboard.Poll();
}

// The next character from the keyboard or the line, -1 when none waits. The
// sysop's F8 and F10 are acted on here.
int NextCharacter(Door& door) {
  const int sysop_character = TakeSysopKey(door);
  if (sysop_character >= 0) return sysop_character;
  if (door.session.NoSerial) {
    CheckLineEvents(door);
    return -1;
  }
  int code = NextCallerKey(door);
  return code > 122 ? 0 : code;
}

void EchoAndStore(Door& door, int code) {
  std::string character(1, static_cast<char>(code));
  ShowLocal(door, character);
  SendToCaller(door, character);
  if (door.io.InText.size() >= kInputStore) return;
  door.io.InText += character;
  door.io.OutText = character;
  door.io.NoNewline = true;
}

void EraseLastCharacter(Door& door) {
  if (door.io.InText.empty()) return;
  door.io.InText.pop_back();
  ShowLocal(door, LocalErase);
  SendToCaller(door, RemoteErase);
}

// Handles one typed character; true when it ended the line.
bool TakeCharacter(Door& door, int code) {
  CallerIoState& io = door.io;
  if (code == kEnter) {
    io.NoNewline = false;
    if (io.ListingMode) {
      ErasePromptLine(door);
    } else {
      io.OutText.clear();
      PutLine(door);
    }
    return true;
  }
  if (code == kBackspace) {
    EraseLastCharacter(door);
  } else if (code >= 32 && code <= 122 && code != '+') {
    EchoAndStore(door, code);
  }
  return false;
}

// Sleeps, and acts at once on a signal that cut the sleep short: a pause does not
// keep the session from ending.
void Nap(Door& door, double seconds) {
  door.equipment.clock.Sleep(seconds);
  CheckLineEvents(door);
}

// Neither the port, the caller's key decoder nor the keyboard holds anything more:
// whatever else comes, the wait sees on the descriptors, so looking at them first
// could find nothing that the wait would not.
bool NothingElseWaits(Door& door) {
  return !door.session.NoSerial && !door.equipment.port.HasReceived() &&
         CallerKeyWaitMilliseconds(door.io.Keys, door.equipment.clock) != 0 &&
         door.equipment.keyboard.PendingMilliseconds() != 0;
}

void StartIdleDeadline(Door& door) {
  CallerIoState& io = door.io;
  float whole = WholeSecondsNow(ClockOf(door));
  io.IdleDeadline = whole + door.config.IdleMinutes * 60.0f;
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
  machine::PcKey key = NextSysopKey(door);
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
  if (!door.session.NoSerial) equipment.port.FlushOutput();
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

void ShowLocal(Door& door, std::string_view bytes) { door.equipment.console.Write(bytes); }

void SetLocalColour(Door& door, int foreground, int background) {
  door.equipment.console.SetColour(foreground, background);
}

void PlainLocalColour(Door& door) { SetLocalColour(door, 7, 0); }

void SetColour(Door& door) {
  CallerIoState& io = door.io;
  if (io.Background == io.Foreground) return;
  int n = io.Foreground + (io.Bright ? 8 : 0);
  SetLocalColour(door, ColourMap[n & 15], ColourMap[io.Background & 7]);
  std::string sequence = "\x1b[3" + std::to_string(io.Foreground) + ";4" + std::to_string(io.Background);
  if (io.Bright) sequence += ";1";
  SendToCaller(door, sequence + "m");
  io.Bright = false;
  io.Foreground = 7;
  io.Background = 0;
}

void PutLine(Door& door) {
  CallerIoState& io = door.io;
  MidnightCorrection(door);
  if (door.session.ColourMode) SetColour(door);
  if (io.NoNewline) {
    io.NoNewline = false;
    ShowLocal(door, io.OutText);
    if (door.session.ColourMode) PlainLocalColour(door);
    SendToCaller(door, io.OutText);
    if (door.session.ColourMode) SendToCaller(door, door.session.ResetSequence);
  } else {
    std::string line;
    line.reserve(io.OutText.size() + 2);
    line.append(io.OutText).append(CR).append(LF);
    ShowLocal(door, line);
    SendToCaller(door, line);
  }
  CountLine(door);
}

void CountLine(Door& door) {
  CallerIoState& io = door.io;
  ++io.LineCount;
  if (io.LineCount == io.PageLength()) MorePrompt(door);
  io.NoNewline = false;
}

void MorePrompt(Door& door) {
  CallerIoState& io = door.io;
  if (!io.PagingOn) return;
  if (io.ListingMode) {
    io.OutText = "More [Y]es,(N)o,(NS)? ";
    io.LineCount = 0;
  } else {
    io.OutText = LF + "More [Y]es,(N)o,(NS)? ";
  }
  io.NoNewline = true;
  UseColour(door, kPromptColour);
  PutLine(door);
  GetLine(door);
  io.MoreAnswer = io.InText.find("NO") != std::string::npos ? "N" : io.InText;
  io.LineCount = 0;
  io.MoreAnswered = true;
  if (io.MoreAnswer == "NS") {
    io.MoreAnswered = false;
    io.PagingOn = false;
    io.MoreAnswer.clear();
  }
}

void GetLine(Door& door) {
  CallerIoState& io = door.io;
  if (!door.session.NoSerial) DiscardTypeAhead(door.equipment.port, door.io.Keys, door.equipment.clock);
  io.InText.clear();
  io.LineCount = 0;
  StartIdleDeadline(door);
  for (;;) {
    MidnightCorrection(door);
    CheckTimeLimit(door);
    CheckIdleDeadline(door);
    int code = NextCharacter(door);
    if (code >= 0 && TakeCharacter(door, code)) break;
    if (code < 0 || NothingElseWaits(door)) WaitForInput(door);
  }
  if (!io.KeepCase) sys::UpperCase(io.InText);
  io.NoNewline = false;
  io.KeepCase = false;
}

void RestartIdleDeadline(Door& door, float seconds) { door.io.IdleDeadline = WholeSecondsNow(ClockOf(door)) + seconds; }

void CheckTimeLimit(Door& door) {
  if (TimeLimitReached(door)) EndForTimeLimit(door);
}

bool TimeLimitReached(Door& door) {
  return !door.io.InChat && WholeSecondsNow(ClockOf(door)) > door.session.budget.EndSecond;
}

void EndForStalledOutput(Door& door) {
  door.equipment.port.ClearOutputStall();
  if (door.io.LastWords) GoTo(Place::kCarrierLost);
  if (TimeLimitReached(door)) EndForTimeLimit(door);
  EndForIdleness(door);
}

void ShowFile(Door& door) {
  door.io.PagingOn = false;
  TextFile& file = *door.work_file;
  while (!file.AtEnd()) {
    std::string line = file.ReadLine(Site::kColourFile);
    door.equipment.console.WriteAnsi(line);
    SendToCaller(door, line + CR + LF);
    ShowLocal(door, CR + LF);
  }
}

void PressEnter(Door& door) {
  door.io.PagingOn = false;
  door.io.OutText = ContinueText;
  door.io.NoNewline = true;
  PutLine(door);
  GetLine(door);
}

void ClearScreen(Door& door) {
  door.session.budget.MinutesLeftText = NumberText(MinutesLeft(ClockOf(door)));
  // FF first: a terminal that takes it for a line feed is then homed and erased.
  SendToCaller(door, door.session.AnsiClear ? FF + AnsiHomeAndErase : FF);
  door.equipment.console.ClearWindow();
  StatusLine(door.equipment.console, door.session);
  door.equipment.console.Locate(1, 1);
}

void ErasePromptLine(Door& door) {
  machine::Console& console = door.equipment.console;
  // The line shows the same on both screens, so the local cursor tells how far it
  // runs: a progress line with a long text, an answer typed after a prompt. It
  // stops short of the last column, where a terminal would wrap.
  constexpr int kLeastBlanks = 46;
  constexpr int kMostBlanks = 79;
  const std::string blanks(machine::AsIndex(std::clamp(console.column() - 1, kLeastBlanks, kMostBlanks)), ' ');
  door.io.ProgressShown = false;
  SendToCaller(door, CR + blanks + CR);
  int row = console.row();
  console.Locate(row, 1);
  console.Write(blanks);
  console.Locate(row, 1);
}

void TitleBanner(Door& door) {
  ClearScreen(door);
  door.session.catalog.PageCount = 0;
  door.io.PagingOn = false;
  door.io.LineCount = 0;
  if (door.session.ColourMode) SendToCaller(door, door.session.ResetSequence);
  const std::string bar(23, '\xc4');
  Prompt(door, kFrameColour, LF + "   \xd6" + bar + "  [  ");
  Prompt(door, kPromptColour, ProgramName + " ver " + ProgramVersion);
  Say(door, kFrameColour, "  ]  " + bar + "\xb7");
  Say(door, kFrameColour, " \xd6\xc4\xbd" + std::string(72, ' ') + "\xd3\xc4\xb7");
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

bool PadInput(Door& door, std::size_t limit) {
  CallerIoState& io = door.io;
  if (io.InText.size() > limit) {
    UseColour(door, kErrorColour);
    io.OutText = "  Input is too long";
    return false;
  }
  io.InText.resize(limit, ' ');
  return true;
}

void CentreText(std::string& text) {
  double k = std::nearbyint(40.0 - static_cast<double>(text.size()) / 2.0 - 1.0);
  if (k > 0) text.insert(0, static_cast<std::size_t>(k), ' ');
}

void Send(Door& door, std::string text) {
  door.io.OutText = std::move(text);
  PutLine(door);
}

void UseColour(Door& door, LineColour colour) {
  door.io.Foreground = colour.foreground;
  door.io.Bright = colour.bright;
}

void Say(Door& door, LineColour colour, std::string text) {
  UseColour(door, colour);
  door.io.OutText = std::move(text);
  PutLine(door);
}

void SayWrapped(Door& door, LineColour colour, std::string_view text) {
  for (std::string& line : WrapAtWords(text)) Say(door, colour, std::move(line));
}

void Prompt(Door& door, LineColour colour, std::string text) {
  door.io.NoNewline = true;
  Say(door, colour, std::move(text));
}

}  // namespace vinta::session
