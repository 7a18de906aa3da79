// Every exchange with the caller: lines out with colour and paging, lines in with
// echo, the time limit, the inactivity time-out and the sysop's keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "session/door.h"
#include "session/jump.h"
#include "session/session_clock.h"

namespace vinta::session {

// Sends OutText in the current colour and counts the line.
void PutLine(Door& door);
// Step of PutLine: the colour sequence of the next line.
void SetColour(Door& door);
// Step of PutLine: counts the line and offers the More prompt on a full page.
void CountLine(Door& door);
// The paging prompt.
void MorePrompt(Door& door);
// Reads one line into InText.
void GetLine(Door& door);
// Blocks until the caller or the sysop types, or the next deadline of GetLine comes:
// the time limit, the idle deadline, the midnight correction.
void WaitForInput(Door& door);
// The sysop's key, if one waits: F8 and F10 are acted on; a character typed at his
// keyboard is returned as the caller's would be; -1 for none (or another key).
int TakeSysopKey(Door& door);
// Ends the session for a remote caller whose idle deadline has passed.
void CheckIdleDeadline(Door& door);
// Gives the caller seconds from now to finish the line being read.
void RestartIdleDeadline(Door& door, float seconds);
// Ends the session when its time is used up.
void CheckTimeLimit(Door& door);
// The session's time is used up (chat, which is not charged, aside).
bool TimeLimitReached(Door& door);
// Ends the session for a caller who has taken no output for too long, the way its
// limit says (the time or the idle minutes); one who does not take that either is gone.
[[noreturn]] void EndForStalledOutput(Door& door);
// Shows the file open on the display channel exactly as stored.
void ShowFile(Door& door);
// "Press [ENTER] to Continue" and one GetLine.
void PressEnter(Door& door);
// Clears both screens and refreshes the status line.
void ClearScreen(Door& door);
// Blanks the current line on both screens, as far as it runs (46 columns at least).
void ErasePromptLine(Door& door);
// Clears the screen and draws the banner with the program name.
void TitleBanner(Door& door);
// Waits n seconds, across midnight too.
void PauseSeconds(Door& door, double seconds);
// Pads InText to limit; false (with the too-long message in OutText) when longer.
bool PadInput(Door& door, std::size_t limit);
// Prefixes text with the blanks that centre it on an 80-column line.
void CentreText(std::string& text);

// A colour of the caller's lines: an ANSI foreground (1 red, 2 green, 6 cyan, 7
// white) and whether it is bright.
struct LineColour {
  std::int16_t foreground;
  bool bright;
};
// The colours by kind of line.
inline constexpr LineColour kPromptColour{7, true};     // prompts
inline constexpr LineColour kMenuColour{6, true};       // menus, listings and questions
inline constexpr LineColour kErrorColour{1, true};      // errors and "not enabled" messages
inline constexpr LineColour kFrameColour{1, true};      // the frames of catalog pages
inline constexpr LineColour kProgressColour{2, false};  // a search's progress line
inline constexpr LineColour kNoticeColour{2, true};     // "Searching....", a list's notes, colour mode on
inline constexpr LineColour kPlainColour{7, false};     // plain explanations

// Makes colour the colour of the next line.
void UseColour(Door& door, LineColour colour);
// Sends a line in the colour then current.
void Send(Door& door, std::string text);
// Sets the colour and text of the next line and sends it.
void Say(Door& door, LineColour colour, std::string text);
// Says the text as the lines WrapAtWords cuts it into, each in the colour: for the
// door's own sentences, which carry names and addresses of any width.
void SayWrapped(Door& door, LineColour colour, std::string_view text);
// The same as Say without a line end (a prompt).
void Prompt(Door& door, LineColour colour, std::string text);
// Sends bytes to the caller unless NoSerial; notices a lost carrier.
void SendToCaller(Door& door, std::string_view bytes);
// Shows bytes on the local screen.
void ShowLocal(Door& door, std::string_view bytes);
// The local colour: a console colour 0-31 on a background 0-7.
void SetLocalColour(Door& door, int foreground, int background);
// The local screen's own colour again: grey on black.
void PlainLocalColour(Door& door);
// A number as BASIC writes it: a leading blank unless negative.
std::string NumberText(long value);
// Sends what is buffered, shows the local screen and blocks until input may have
// arrived or max_seconds have passed; not at all when received characters wait.
void AwaitInput(Door& door, double max_seconds);
// Notices a lost carrier or a request to end (at a step boundary).
void CheckLineEvents(Door& door);
// The key that erases the last character typed, whichever the terminal sends.
inline constexpr int kBackspace = 8;
// The key that ends a line.
inline constexpr int kEnter = 13;
// Continues at a place (never returns).
[[noreturn]] void GoTo(Place place);

}  // namespace vinta::session
