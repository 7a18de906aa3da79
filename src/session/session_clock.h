// The session's clock: whole seconds of the day, and the deadlines that count them
// (the session's end, the idle deadline of a line being read) carried into each new day.
#pragma once

#include "session/door.h"

namespace vinta::session {

// What the session's time is read from and counted against: the clock, the
// session's time budget, and the idle deadline of the line being read, which moves
// back a day with the budget's end whenever the date moves on.
struct SessionClock {
  platform::Clock& clock;
  TimeBudget& budget;
  float& idle_deadline;
};

// The session clock of one session.
SessionClock ClockOf(Door& door);

// The whole seconds since midnight now; the first look fixes the date that the
// deadlines count from. When the date has moved on since the last look, the deadlines first move back a day for every
// day passed: however the door got past midnight (waiting at a prompt, pausing, or away during a transfer), a deadline
// is never compared with the seconds of another day.
float WholeSecondsNow(const SessionClock& time);
// Whether WholeSecondsNow could now give more than whole, or find the date moved on, from one reading of the seconds
// and no date: a line shown while the session's end lies past midnight costs no more than that. The seconds come
// below those of the last look only once midnight has passed (or the clock was set back), so the date is read then;
// what a single reading cannot tell is a whole day gone by without any look, which a running session never goes.
bool SecondsMayExceed(const SessionClock& time, float whole);
// The session's time ends seconds after now (whole seconds since midnight, now
// being a fresh reading of WholeSecondsNow).
void SetTimeLeft(TimeBudget& budget, float now, float seconds);
// Minutes left: (EndSecond - whole seconds now) / 60 + 1, rounded down.
int MinutesLeft(const SessionClock& time);

}  // namespace vinta::session
