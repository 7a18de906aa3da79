/*
 * Sends lines to the caller and the local console together and reads his answers a key at a time.
 * Say, Prompt, Send and PressEnter end in PutLine, which spends the colour chosen for one line,
 * adds a line end unless line_open_ is set, and counts the line on the listing's page, where a
 * full page brings the More prompt. Ask and AskKeepingCase run ReadLine, which checks the time and
 * idle limits before each key and can therefore end the session instead of returning. A prompt
 * must set line_open_ before its text goes out, because PutLine clears it again.
 */
#include "session/caller_terminal.h"

#include <algorithm>
#include <utility>

#include "machine/as_index.h"
#include "machine/console.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/caller_keys.h"
#include "session/door.h"
#include "session/local_colour.h"
#include "session/pager.h"
#include "session/shared_texts.h"
#include "session/status_line.h"
#include "session/wrapped_text.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

constexpr std::size_t kInputStore = 161;

// The next character from the keyboard or the line, -1 when none waits. The
// sysop's F8 and F10 are acted on here.
int NextCharacter(Door& door) {
  const int sysop_character = TakeSysopKey(door);
  if (sysop_character >= 0) return sysop_character;
  // Without a line NextCallerKey is not called, so the line events it would check are checked
  // here.
  if (door.session.NoSerial) {
    CheckLineEvents(door);
    return -1;
  }
  int code = NextCallerKey(door);
  // 0 rather than -1: a key did come, and TakeCharacter drops it, as it does any other code below
  // 32 that is not Enter or the erase key.
  return code > 122 ? 0 : code;
}

// Neither the port, the caller's key decoder nor the keyboard holds anything more:
// whatever else comes, the wait sees on the descriptors, so looking at them first
// could find nothing that the wait would not.
bool NothingElseWaits(Equipment& equipment, CallerKeys& keys, bool no_serial) {
  // A wait of 0 means a key is ready; a positive one is only a half-received sequence and does not
  // count. A local session gets false and so looks once more before it waits.
  return !no_serial && !equipment.port.HasReceived() && CallerKeyWaitMilliseconds(keys, equipment.clock) != 0 &&
         equipment.keyboard.PendingMilliseconds() != 0;
}

}  // namespace

void CallerTerminal::Say(LineColour colour, std::string text) {
  UseColour(colour);
  PutLine(std::move(text));
}

void CallerTerminal::SayWrapped(LineColour colour, std::string_view text) {
  // Each piece counts on the listing's page by itself, so a More prompt can come between two of
  // them.
  for (std::string& line : WrapAtWords(text)) Say(colour, std::move(line));
}

void CallerTerminal::Prompt(LineColour colour, std::string text) {
  line_open_ = true;
  Say(colour, std::move(text));
}

void CallerTerminal::Send(std::string text) { PutLine(std::move(text)); }

void CallerTerminal::UseColour(LineColour colour) {
  door_.io.Foreground = colour.foreground;
  door_.io.Bright = colour.bright;
}

LineColour CallerTerminal::NextColour() const { return {door_.io.Foreground, door_.io.Bright}; }

bool CallerTerminal::InColour() const { return door_.session.ColourMode; }

void CallerTerminal::ResetColours() {
  if (InColour()) SendToCaller(door_, door_.session.ResetSequence);
}

std::string CallerTerminal::Ask() { return ReadLine(false); }

std::string CallerTerminal::AskKeepingCase() { return ReadLine(true); }

void CallerTerminal::PressEnter(std::string_view lead) {
  line_open_ = true;
  PutLine(std::string(lead) + ContinueText);
  ReadLine(false);
}

void CallerTerminal::ClearScreen() {
  // Brought up to date before StatusLine draws from the session.
  door_.session.budget.MinutesLeftText = NumberText(MinutesLeft(ClockOf(door_)));
  // FF first: a terminal that takes it for a line feed is then homed and erased.
  SendToCaller(door_, door_.session.AnsiClear ? FF + AnsiHomeAndErase : FF);
  door_.equipment.console.ClearWindow();
  StatusLine(door_.equipment.console, door_.session);
  // ErasePromptLine measures by the local cursor, so it must stand at the top left as the caller's
  // does.
  door_.equipment.console.Locate(1, 1);
}

void CallerTerminal::EraseProgressLine() {
  if (door_.io.ProgressShown) ErasePromptLine();
}

void CallerTerminal::ErasePromptLine() {
  machine::Console& console = door_.equipment.console;
  // The line shows the same on both screens, so the local cursor tells how far it
  // runs: a progress line with a long text, an answer typed after a prompt. It
  // stops short of the last column, where a terminal would wrap.
  constexpr int kLeastBlanks = 46;
  constexpr int kMostBlanks = 79;
  // With the cursor at column 61, 60 blanks go out; at column 5, the least number, 46.
  const std::string blanks(machine::AsIndex(std::clamp(console.column() - 1, kLeastBlanks, kMostBlanks)), ' ');
  door_.io.ProgressShown = false;
  SendToCaller(door_, CR + blanks + CR);
  int row = console.row();
  console.Locate(row, 1);
  console.Write(blanks);
  console.Locate(row, 1);
}

void CallerTerminal::TitleBanner() {
  ClearScreen();
  ResetColours();
  const std::string bar(23, '\xc4');
  // Two prompts and a Say make up one screen line, since only the Say ends it; the frame line
  // after it is 4 + 72 + 3 = 79 columns wide.
  Prompt(kFrameColour, LF + "   \xd6" + bar + "  [  ");
  Prompt(kPromptColour, ProgramName + " ver " + ProgramVersion);
  Say(kFrameColour, "  ]  " + bar + "\xb7");
  Say(kFrameColour, " \xd6\xc4\xbd" + std::string(72, ' ') + "\xd3\xc4\xb7");
}

void CallerTerminal::SendColour() {
  CallerIoState& io = door_.io;
  // Equal colours would make the text invisible, so no sequence is sent and the chosen colours
  // stay as they are.
  if (io.Background == io.Foreground) return;
  // Bright colour 3 gives n = 11 and local colour 14, and the caller gets ESC[33;40;1m.
  int n = io.Foreground + (io.Bright ? 8 : 0);
  door_.equipment.console.SetColour(ColourMap[n & 15], ColourMap[io.Background & 7]);
  std::string sequence = "\x1b[3" + std::to_string(io.Foreground) + ";4" + std::to_string(io.Background);
  if (io.Bright) sequence += ";1";
  SendToCaller(door_, sequence + "m");
  // A colour holds for one line; the next goes out in plain 7 on 0 unless another is chosen.
  io.Bright = false;
  io.Foreground = 7;
  io.Background = 0;
}

void CallerTerminal::PutLine(std::string text) {
  last_sent_ = std::move(text);
  CorrectForMidnight(door_);
  const bool colour = InColour();
  if (colour) SendColour();
  if (line_open_) {
    line_open_ = false;
    door_.equipment.console.Write(last_sent_);
    if (colour) PlainLocalColour(door_.equipment.console);
    SendToCaller(door_, last_sent_);
    ResetColours();
  } else {
    std::string line;
    line.reserve(last_sent_.size() + 2);
    line.append(last_sent_).append(CR).append(LF);
    door_.equipment.console.Write(line);
    SendToCaller(door_, line);
  }
  CountLine();
}

void CallerTerminal::CountLine() {
  // OfferMore prompts through PutLine and so comes back here before the answer is read; the pager
  // must not go on reporting a full page for that prompt, or the calls would nest without end.
  if (pager_ != nullptr && pager_->CountLine()) OfferMore(*pager_);
  line_open_ = false;
}

void CallerTerminal::OfferMore(Pager& pager) {
  Prompt(kPromptColour, pager.MorePromptText());
  pager.TakeAnswer(Ask());
}

std::string CallerTerminal::ReadLine(bool keep_case) {
  // Keys typed before the prompt must not answer it.
  if (!door_.session.NoSerial) DiscardTypeAhead(door_.equipment.port, door_.io.Keys, door_.equipment.clock);
  typed_.clear();
  if (pager_ != nullptr) pager_->InputTaken();
  // Set before the loop and not at each key, so the minutes cover the whole line: 3 minutes give
  // 180 seconds.
  RestartIdleDeadline(ClockOf(door_), door_.config.IdleMinutes * 60.0f);
  for (;;) {
    CorrectForMidnight(door_);
    CheckTimeLimit(door_);
    CheckIdleDeadline(door_);
    int code = NextCharacter(door_);
    if (code >= 0 && TakeCharacter(code)) break;
    // After a key, the wait is entered at once only if nothing is left to read; otherwise the loop
    // fetches the next key first.
    if (code < 0 || NothingElseWaits(door_.equipment, door_.io.Keys, door_.session.NoSerial)) WaitForInput(door_);
  }
  if (!keep_case) sys::UpperCase(typed_);
  line_open_ = false;
  return typed_;
}

bool CallerTerminal::TakeCharacter(int code) {
  if (code == kEnter) {
    line_open_ = false;
    // During a listing the answered prompt is blanked instead of ended, so it takes up no line of
    // the page.
    if (pager_ != nullptr && pager_->Listing()) {
      ErasePromptLine();
    } else {
      PutLine("");
    }
    return true;
  }
  if (code == kBackspace) {
    EraseLastCharacter();
  } else if (code >= 32 && code <= 122 && code != '+') {
    EchoAndStore(code);
  }
  return false;
}

void CallerTerminal::EchoAndStore(int code) {
  std::string character(1, static_cast<char>(code));
  door_.equipment.console.Write(character);
  SendToCaller(door_, character);
  if (typed_.size() >= kInputStore) return;
  typed_ += character;
  // A chat that breaks in now finds this character as the last sent and the line open, so sending
  // it again adds no line end.
  last_sent_ = character;
  line_open_ = true;
}

void CallerTerminal::EraseLastCharacter() {
  // With nothing typed, erasing would eat into the prompt.
  if (typed_.empty()) return;
  typed_.pop_back();
  door_.equipment.console.Write(LocalErase);
  SendToCaller(door_, RemoteErase);
}

}  // namespace vinta::session
