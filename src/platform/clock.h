// The time of day as the door sees it: seconds since midnight, date and time texts.
#pragma once

#include <string>

namespace vinta::platform {

inline constexpr double kSecondsPerDay = 86400;

// Seconds from one reading of a clock's seconds since midnight to a later one,
// across midnight too.
constexpr double SecondsBetween(double earlier, double later) {
  return later >= earlier ? later - earlier : later + kSecondsPerDay - earlier;
}

// The one clock interface; the real clock reads the system time, tests use a fake.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since local midnight, with fractions (0 <= s < 86400).
  virtual double SecondsSinceMidnight() = 0;
  // Today's date as MM-DD-YYYY.
  virtual std::string DateText() = 0;
  // The time of day as HH:MM:SS (24-hour clock).
  virtual std::string TimeText() = 0;
  // Blocks for the given seconds (a fake advances itself instead). A signal ends the
  // wait early, so that the caller can look at what it said.
  virtual void Sleep(double seconds) = 0;
};

// The system's local time.
class RealClock final : public Clock {
 public:
  double SecondsSinceMidnight() override;
  std::string DateText() override;
  std::string TimeText() override;
  void Sleep(double seconds) override;

 private:
  // A second of the system's time as the local calendar has it.
  struct LocalSecond {
    long long since_epoch = -1;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  };
  // The reading's second in local time, and its fraction. Working a second out in
  // local time is most of a reading's cost, and every reading within the second
  // gets the same, so the last second's is kept (a clock is read by one thread).
  LocalSecond Now(long& nanoseconds);
  LocalSecond last_;
};

}  // namespace vinta::platform
