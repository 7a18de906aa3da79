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
Reading ReadClock(Door& door) {
  platform::Clock& clock = door.equipment.clock;
  for (;;) {
    std::string date = clock.DateText();
    auto whole = static_cast<float>(std::floor(clock.SecondsSinceMidnight()));
    if (clock.DateText() == date) return Reading{DayNumber(date), whole};
  }
}

void CarryIntoDay(Door& door, std::int32_t day) {
  TimeBudget& session = door.session.budget;
  if (!session.ReckoningDay) session.ReckoningDay = day;
  if (day == *session.ReckoningDay) return;
  auto shift = static_cast<float>((day - *session.ReckoningDay) * platform::kSecondsPerDay);
  session.ReckoningDay = day;
  session.EndSecond -= shift;
  door.io.IdleDeadline -= shift;
  session.MidnightPending = session.EndSecond > platform::kSecondsPerDay;
}

}  // namespace

float WholeSecondsNow(Door& door) {
  Reading now = ReadClock(door);
  CarryIntoDay(door, now.day);
  door.session.budget.ReckoningSecond = now.whole;
  return now.whole;
}

bool SecondsMayExceed(Door& door, float whole) {
  const double now = door.equipment.clock.SecondsSinceMidnight();
  return now >= whole + 1 || now < door.session.budget.ReckoningSecond;
}

void SetTimeLeft(Door& door, float now, float seconds) {
  door.session.budget.EndSecond = now + seconds;
  door.session.budget.MidnightPending = door.session.budget.EndSecond > platform::kSecondsPerDay;
}

int MinutesLeft(Door& door) {
  float now = WholeSecondsNow(door);
  return static_cast<int>(std::floor((door.session.budget.EndSecond - now) / 60.0f + 1));
}

}  // namespace vinta::session
