#include "platform/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace vinta::platform {
namespace {

struct LocalNow {
  std::tm fields{};
  long nanoseconds = 0;
};

LocalNow ReadLocalNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  LocalNow result;
  localtime_r(&now.tv_sec, &result.fields);
  result.nanoseconds = now.tv_nsec;
  return result;
}

}  // namespace

double RealClock::SecondsSinceMidnight() {
  LocalNow now = ReadLocalNow();
  return now.fields.tm_hour * 3600.0 + now.fields.tm_min * 60.0 + now.fields.tm_sec +
         static_cast<double>(now.nanoseconds) / 1e9;
}

std::string RealClock::DateText() {
  LocalNow now = ReadLocalNow();
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.fields.tm_mon + 1, now.fields.tm_mday,
                now.fields.tm_year + 1900);
  return text;
}

std::string RealClock::TimeText() {
  LocalNow now = ReadLocalNow();
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.fields.tm_hour, now.fields.tm_min, now.fields.tm_sec);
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
