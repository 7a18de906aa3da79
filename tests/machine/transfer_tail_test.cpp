#include "machine/transfer_tail.h"

#include <gtest/gtest.h>

#include <vector>

namespace vinta::machine {
namespace {

// Bytes that one read brought in, and when.
struct Read {
  double at;
  std::string bytes;
};

// The tail is expected from second 0 for 12 seconds.
std::string Filtered(const std::vector<Read>& reads) {
  TransferTail tail;
  tail.Expect(12);
  std::string out;
  for (const Read& read : reads)
    for (char byte : read.bytes) tail.Feed(static_cast<std::uint8_t>(byte), read.at, out);
  tail.Settle(100, out);
  return out;
}

// Each character one read of its own, a key every 0.2 s as a caller types.
std::vector<Read> Typed(const std::string& keys, double from = 1) {
  std::vector<Read> reads;
  for (char key : keys) reads.push_back({from + 0.2 * static_cast<double>(reads.size()), std::string(1, key)});
  return reads;
}

// What lrzsz's rz sends again, ten seconds apart, when the sender's "over and out"
// does not reach it.
const std::string kRetriedFinish = "**\x18" "B0800000000022d\r\x8a";
const std::string kCancel = std::string(10, '\x18') + std::string(10, '\b');

TEST(TransferTail, TakesOutOnlyBurstsThatAreWhollyAReceiversFrames) {
  std::vector<Read> at_2400_bps;
  for (char byte : kRetriedFinish) at_2400_bps.push_back({1 + 0.004 * static_cast<double>(at_2400_bps.size()), {byte}});
  struct Case {
    const char* what;
    std::vector<Read> reads;
    std::string kept;
  };
  const Case cases[] = {
      {"the retried finish", {{1, kRetriedFinish}, {11, kRetriedFinish}}, ""},
      {"one with a plain LF and an XON", {{1, "**\x18" "B0800000000022d\r\n\x11"}}, ""},
      {"a finish arriving a byte at a time on a slow modem", at_2400_bps, ""},
      {"over and out, and a cancel", {{1, "OO"}, {2, kCancel}}, ""},
      {"frames that one read brought in together", {{1, kRetriedFinish + "OO" + kRetriedFinish + kCancel}}, ""},
      {"keys typed", Typed("MOON"), "MOON"},
      {"stars and Os typed", Typed("**BOOK**"), "**BOOK**"},
      {"Ctrl-X and backspaces typed", Typed("abc\x18\x18\b\bd"), "abc\x18\x18\b\bd"},
      {"keys read together", {{1, "GOOD FOOD\r"}}, "GOOD FOOD\r"},
      {"a pair of Os with a key after it", {{1, "OON"}}, "OON"},
      {"a frame with a key after it", {{1, kRetriedFinish + "q"}}, kRetriedFinish + "q"},
      {"a frame cut short", {{1, "**\x18" "B08"}, {1.5, "\r"}}, "**\x18" "B08\r"},
      {"a header of other digits", {{1, "**\x18" "B08zz"}}, "**\x18" "B08zz"},
      {"a lone CAN", {{1, "\x18"}}, "\x18"},
      {"frames after the tail's time", {{13, "OO"}, {13.5, kCancel}}, "OO" + kCancel},
      {"a burst begun in time ends as it began", {{11.995, "O"}, {12.001, "O"}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Filtered(c.reads), c.kept) << c.what;
}

// Only a burst's end tells that it was frames; until then the wait must wake for it.
TEST(TransferTail, HoldsABurstOnlyUntilItsGapHasPassed) {
  TransferTail tail;
  tail.Expect(12);
  std::string out;
  tail.Feed('O', 1, out);
  EXPECT_NEAR(tail.PendingMilliseconds(1), 10, 1);
  tail.Settle(1.005, out);
  EXPECT_EQ(out, "");
  tail.Settle(1 + TransferTail::kBurstGapSeconds, out);
  EXPECT_EQ(out, "O");
  EXPECT_EQ(tail.PendingMilliseconds(1.02), -1);
  tail.Feed('x', 2, out);
  EXPECT_EQ(out, "Ox") << "a byte that begins no frame passes at once";
  EXPECT_EQ(tail.PendingMilliseconds(2), -1);
}

}  // namespace
}  // namespace vinta::machine
