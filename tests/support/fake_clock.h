// A clock that tests set and advance; sleeping advances it.
#pragma once

#include "platform/clock.h"

namespace vinta::testing {

class FakeClock final : public platform::Clock {
 public:
  // Starts on 06-15-2026 at the given second of the day.
  explicit FakeClock(double seconds_since_midnight = 12 * 3600.0);
  double SecondsSinceMidnight() override { return seconds_; }
  std::string DateText() override;
  std::string TimeText() override;
  void Sleep(double seconds) override { Advance(seconds); }
  // Moves time on, across midnight into the next day when it gets there.
  void Advance(double seconds);
  void Set(double seconds_since_midnight) { seconds_ = seconds_since_midnight; }
  int day() const { return day_; }
  // How often the date was read: formatting it is what a reading costs the door.
  int date_reads() const { return date_reads_; }

 private:
  double seconds_;
  int date_reads_ = 0;
  int day_ = 15;  // of June 2026; tests never run past the month's end
};

}  // namespace vinta::testing
