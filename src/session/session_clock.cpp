#include "session/session_clock.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace vinta::session {
namespace {

// The decimal number that count characters of text hold from at.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count && i < text.size(); ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// Days since 1 January 1970 of a date text MM-DD-YYYY.
std::int32_t DayNumber(const std::string& date) {
  using namespace std::chrono;
  year_month_day calendar{year{Digits(date, 6, 4)}, month{static_cast<unsigned>(Digits(date, 0, 2))},
                          day{static_cast<unsigned>(Digits(date, 3, 2))}};
  return static_cast<std::int32_t>(sys_days{calendar}.time_since_epoch().count());
}

struct Reading {
  std::int32_t day;
  float whole;
};

// The date and the seconds of one moment: the clock gives them one at a time, so
// both are read again when midnight fell between them.
Reading ReadClock(platform::Clock& clock) {
  for (;;) {
    std::string date = clock.DateText();
    auto whole = static_cast<float>(std::floor(clock.SecondsSinceMidnight()));
    if (clock.DateText() == date) return Reading{DayNumber(date), whole};
  }
}

void CarryIntoDay(const SessionClock& time, std::int32_t day) {
  TimeBudget& session = time.budget;
  if (!session.ReckoningDay) session.ReckoningDay = day;
  if (day == *session.ReckoningDay) return;
  auto shift = static_cast<float>((day - *session.ReckoningDay) * platform::kSecondsPerDay);
  session.ReckoningDay = day;
  session.EndSecond -= shift;
  time.idle_deadline -= shift;
  session.MidnightPending = session.EndSecond > platform::kSecondsPerDay;
}

}  // namespace

SessionClock ClockOf(Door& door) {
  return SessionClock{door.equipment.clock, door.session.budget, door.io.IdleDeadline};
}

float WholeSecondsNow(const SessionClock& time) {
  Reading now = ReadClock(time.clock);
  CarryIntoDay(time, now.day);
  time.budget.ReckoningSecond = now.whole;
  return now.whole;
}

bool SecondsMayExceed(const SessionClock& time, float whole) {
  const double now = time.clock.SecondsSinceMidnight();
  return now >= whole + 1 || now < time.budget.ReckoningSecond;
}

void SetTimeLeft(TimeBudget& budget, float now, float seconds) {
  budget.EndSecond = now + seconds;
  budget.MidnightPending = budget.EndSecond > platform::kSecondsPerDay;
}

int MinutesLeft(const SessionClock& time) {
  float now = WholeSecondsNow(time);
  return static_cast<int>(std::floor((time.budget.EndSecond - now) / 60.0f + 1));
}

}  // namespace vinta::session
