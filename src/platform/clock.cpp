/*
 * Reads the system's wall clock and breaks it down into local time for the texts and for the
 * seconds since midnight. Each reading goes through Now, which keeps the last second's fields in
 * last_, so localtime_r runs again only once the second has changed.
 */
#include "platform/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace vinta::platform {

RealClock::LocalSecond RealClock::Now(long& nanoseconds) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  nanoseconds = now.tv_nsec;
  // Tests for the same second, not a later one, so a clock set back is worked out anew.
  if (now.tv_sec == last_.since_epoch) return last_;
  std::tm fields{};
  localtime_r(&now.tv_sec, &fields);
  last_ = {now.tv_sec,     fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
           fields.tm_hour, fields.tm_min,         fields.tm_sec};
  return last_;
}

double RealClock::SecondsSinceMidnight() {
  long nanoseconds = 0;
  const LocalSecond now = Now(nanoseconds);
  // At 13:30:15 and half a second this is 46800 + 1800 + 15 + 0.5 = 48615.5.
  return now.hour * 3600.0 + now.minute * 60.0 + now.second + static_cast<double>(nanoseconds) / 1e9;
}

std::string RealClock::DateText() {
  long nanoseconds = 0;
  const LocalSecond now = Now(nanoseconds);
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
  return text;
}

std::string RealClock::TimeText() {
  long nanoseconds = 0;
  const LocalSecond now = Now(nanoseconds);
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return text;
}

void RealClock::Sleep(double seconds) {
  if (seconds <= 0) return;
  timespec wait{};
  wait.tv_sec = static_cast<time_t>(seconds);
  wait.tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
  nanosleep(&wait, nullptr);
}

}  // namespace vinta::platform
