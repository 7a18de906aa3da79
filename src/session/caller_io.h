// What the caller's terminal (session/caller_terminal.h) stands on: the bytes to the
// caller and the local screen, the wait for input, the time limit, the inactivity
// time-out and the sysop's keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "session/door.h"
#include "session/jump.h"
#include "session/line_colour.h"
#include "session/session_clock.h"

namespace vinta::session {

// Before a line goes out or is read: the pause that carries a session whose end
// lies beyond midnight over it.
void CorrectForMidnight(Door& door);
// Blocks until the caller or the sysop types, or the next deadline of a line read comes:
// the time limit, the idle deadline, the midnight correction.
void WaitForInput(Door& door);
// The sysop's key, if one waits: F8 and F10 are acted on; a character typed at his
// keyboard is returned as the caller's would be; -1 for none (or another key).
int TakeSysopKey(Door& door);
// Ends the session for a remote caller whose idle deadline has passed.
void CheckIdleDeadline(Door& door);
// Gives the caller seconds from now to finish the line being read.
void RestartIdleDeadline(const SessionClock& time, float seconds);
// Ends the session when its time is used up.
void CheckTimeLimit(Door& door);
// The session's time is used up (chat, which is not charged, aside).
bool TimeLimitReached(const SessionClock& time, bool in_chat);
// Ends the session for a caller who has taken no output for too long, the way its
// limit says (the time or the idle minutes); one who does not take that either is gone.
[[noreturn]] void EndForStalledOutput(Door& door);
// Shows the file open on the display channel exactly as stored, unpaged.
void ShowFile(Door& door);
// Waits n seconds, across midnight too.
void PauseSeconds(Door& door, double seconds);
// Prefixes text with the blanks that centre it on an 80-column line.
void CentreText(std::string& text);

// Sends what the port holds for the caller, unless NoSerial.
void FlushCallerOutput(serial::SerialPort& port, const DoorSession& session);
// Sends bytes to the caller unless NoSerial; notices a lost carrier.
void SendToCaller(Door& door, std::string_view bytes);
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
