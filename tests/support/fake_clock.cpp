/*
 * Keeps time as seconds of the day plus a day number, which Advance alone carries over midnight.
 */
#include "support/fake_clock.h"

#include <cstdio>

namespace vinta::testing {

FakeClock::FakeClock(double seconds_since_midnight) : seconds_(seconds_since_midnight) {}

std::string FakeClock::DateText() {
  ++date_reads_;
  char text[48];
  std::snprintf(text, sizeof text, "06-%02d-2026", day_);
  return text;
}

std::string FakeClock::TimeText() {
  // Fractions are cut off, not rounded: 45296.9 reads 12:34:56.
  int whole = static_cast<int>(seconds_);
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

void FakeClock::Advance(double seconds) {
  seconds_ += seconds;
  // Exactly 86400 is already 00:00:00 of the next day.
  while (seconds_ >= 86400) {
    seconds_ -= 86400;
    ++day_;
  }
}

}  // namespace vinta::testing
