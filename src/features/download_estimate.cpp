/*
 * Turns a file size and a speed class into a transfer time and words it for the caller.
 * EstimateDownload takes the rate from CharactersPerSecond and fills the struct that the text
 * functions print; nothing is kept between calls.
 */
#include "features/download_estimate.h"

#include <cmath>
#include <string_view>

#include "session/caller_io.h"

namespace vinta::features {
namespace {

// Four characters per class, the rate of class n beginning at character 4n.
constexpr std::string_view kRateTable = "0000030004501200240048009601920";
constexpr int kBlockBytes = 128;
constexpr int kBlockCharacters = 160;

}  // namespace

int CharactersPerSecond(int speed_class) {
  // Class 0 would make the offset below -1, a huge unsigned value, and substr would throw.
  if (speed_class < 1 || speed_class > 7) speed_class = kUnknownSpeedClass;
  // Counted from zero, the rate starts at 4n - 1: class 1 reads "0030", class 7 the last four
  // characters, "1920".
  std::string_view rate = kRateTable.substr(static_cast<std::size_t>(4 * speed_class - 1), 4);
  int value = 0;
  for (char digit : rate) value = value * 10 + (digit - '0');
  return value;
}

DownloadEstimate EstimateDownload(double size_bytes, int speed_class) {
  DownloadEstimate estimate;
  // 1000 bytes make 8 blocks; at class 4, 8 / 240 * 160 gives 5.33 seconds, shown as 0 minutes and
  // 5 seconds.
  estimate.blocks = std::ceil(size_bytes / kBlockBytes);
  estimate.seconds = estimate.blocks / CharactersPerSecond(speed_class) * kBlockCharacters;
  estimate.minutes = static_cast<long>(std::floor(estimate.seconds / 60));
  estimate.seconds_part =
      static_cast<long>(std::floor(estimate.seconds - 60.0 * static_cast<double>(estimate.minutes)));
  return estimate;
}

std::string EstimateText(const DownloadEstimate& estimate) {
  return "(Time:" + session::NumberText(estimate.minutes) + " Minutes," + session::NumberText(estimate.seconds_part) +
         " Sec)";
}

std::string FileSelectedText(const std::string& name, double size_bytes, const DownloadEstimate& estimate) {
  return "File selected - " + name + " (Size:" + session::NumberText(static_cast<long>(size_bytes)) + " Bytes) " +
         EstimateText(estimate);
}

}  // namespace vinta::features
