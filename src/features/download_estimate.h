// The download estimate: how long a file takes at the caller's speed class.
#pragma once

#include <string>

namespace vinta::features {

// The speed class used when the connect speed is unknown (class 0): 2400 bps.
inline constexpr int kUnknownSpeedClass = 4;

// Characters per second of a speed class 1-7 (30 ... 1920); any other class takes
// the rate of kUnknownSpeedClass.
int CharactersPerSecond(int speed_class);

// The estimate, in double precision: 128-byte blocks rounded up, each counted as
// 160 characters on the line.
struct DownloadEstimate {
  double blocks = 0;
  double seconds = 0;
  long minutes = 0;       // whole minutes of seconds
  long seconds_part = 0;  // the seconds beyond them, rounded down
};
DownloadEstimate EstimateDownload(double size_bytes, int speed_class);

// "(Time: 1 Minutes, 4 Sec)".
std::string EstimateText(const DownloadEstimate& estimate);

// "File selected - NAME (Size: 1000 Bytes) (Time: 0 Minutes, 5 Sec)".
std::string FileSelectedText(const std::string& name, double size_bytes, const DownloadEstimate& estimate);

// The minutes a caller must have left for the file: the whole minutes plus one.
inline long MinutesNeeded(const DownloadEstimate& estimate) { return estimate.minutes + 1; }

}  // namespace vinta::features
