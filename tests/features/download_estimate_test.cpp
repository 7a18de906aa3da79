/*
 * Checks how a file's size and the caller's speed class become blocks, a transfer time and the
 * texts that show them. EstimateDownload does the arithmetic, and its result is passed on to
 * MinutesNeeded, EstimateText and FileSelectedText. The tables give both the rounded parts and the
 * sentences, so a change of rounding shows in several tests at once.
 */
#include "features/download_estimate.h"

#include <gtest/gtest.h>

namespace vinta::features {
namespace {

TEST(DownloadEstimate, BlocksTimeAndMinutesNeeded) {
  struct Case {
    double size;
    int speed_class;
    double blocks;
    long minutes, seconds;
    long needed;
  };
  // The figures follow from 128 bytes to a block and 160 character times for each block. So 12345
  // bytes are 97 blocks, and 97 * 160 / 240 is 64.67 seconds, shown as 1 minute 4. The minutes
  // needed are the whole minutes plus one, even for an empty file.
  const Case cases[] = {
      {12345, 4, 97, 1, 4, 2},         // 64.67 seconds
      {0, 4, 0, 0, 0, 1},
      {128, 4, 1, 0, 0, 1},
      {129, 4, 2, 0, 1, 1},            // 1.33 seconds
      {1920000, 7, 15000, 20, 50, 21}, // exactly 1250 seconds
      {12345, 0, 97, 1, 4, 2},         // no speed known: taken as 2400
      {12345, 1, 97, 8, 37, 9},        // 517.33 seconds at 300
  };
  for (const Case& c : cases) {
    DownloadEstimate estimate = EstimateDownload(c.size, c.speed_class);
    EXPECT_EQ(estimate.blocks, c.blocks) << c.size;
    EXPECT_EQ(estimate.minutes, c.minutes) << c.size << " at class " << c.speed_class;
    EXPECT_EQ(estimate.seconds_part, c.seconds) << c.size << " at class " << c.speed_class;
    EXPECT_EQ(MinutesNeeded(estimate), c.needed) << c.size;
  }
  EXPECT_NEAR(EstimateDownload(12345, 4).seconds, 64.6667, 1e-4);
}

TEST(DownloadEstimate, RateTableByClass) {
  // The index is the speed class. Classes 0 and 8 at the two ends get the 240 of class 4.
  const int rates[] = {240, 30, 45, 120, 240, 480, 960, 1920, 240};
  for (int speed_class = 0; speed_class <= 8; ++speed_class)
    EXPECT_EQ(CharactersPerSecond(speed_class), rates[speed_class]) << speed_class;
}

TEST(DownloadEstimate, TimeText) {
  EXPECT_EQ(EstimateText(EstimateDownload(12345, 4)), "(Time: 1 Minutes, 4 Sec)");
  EXPECT_EQ(EstimateText(EstimateDownload(0, 4)), "(Time: 0 Minutes, 0 Sec)");
}

TEST(DownloadEstimate, TheChosenFilesLine) {
  struct Case {
    std::string name;
    double size;
    int speed_class;
    std::string text;
  };
  const Case cases[] = {
      {"USBBS.LST", 1000, 4, "File selected - USBBS.LST (Size: 1000 Bytes) (Time: 0 Minutes, 5 Sec)"},
      {"EMPTY.TXT", 0, 4, "File selected - EMPTY.TXT (Size: 0 Bytes) (Time: 0 Minutes, 0 Sec)"},
      {"NJBBS.ZIP", 12345, 1, "File selected - NJBBS.ZIP (Size: 12345 Bytes) (Time: 8 Minutes, 37 Sec)"},
      // Beyond 32 bits of bytes the size and the minutes are printed whole.
      {"HUGE.ZIP", 5e9, 7, "File selected - HUGE.ZIP (Size: 5000000000 Bytes) (Time: 54253 Minutes, 28 Sec)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileSelectedText(c.name, c.size, EstimateDownload(c.size, c.speed_class)), c.text) << c.name;
}

}  // namespace
}  // namespace vinta::features
