// What a transfer's receiver may still send once the door has taken the line back:
// a ZMODEM receiver that missed the sender's "over and out" sends its finish header
// again, seconds apart, and a cancelled one sends runs of CAN. None of it is the
// caller's typing. A receiver writes each frame whole, so its bytes arrive together,
// while the caller's keys arrive apart: the tail reads the bytes in bursts (bytes
// less than kBurstGapSeconds apart) and takes out a burst only when it is wholly
// such frames. Every other burst is the caller's and passes on whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace vinta::machine {

class TransferTail {
 public:
  static constexpr double kBurstGapSeconds = 0.01;
  // More than a receiver sends at once, even a few retries read together.
  static constexpr std::size_t kLongestBurst = 256;

  // Takes frames out of the bursts that begin before until (seconds on the clock
  // that Feed is given). A tail that was never expected takes nothing out.
  void Expect(double until);
  // The caller has typed at a prompt: from the next burst on, everything is his.
  void End() { until_ = kNever; }
  // Takes one byte that arrived at now; appends to out what is surely the caller's.
  // A burst that may still be frames is held until its next byte or its end tells.
  void Feed(std::uint8_t byte, double now, std::string& out);
  // Ends the burst held once the gap after its last byte has passed: appends it to
  // out unless it was wholly frames.
  void Settle(double now, std::string& out);
  // Milliseconds until Settle can tell about the burst held, -1 when none is held.
  int PendingMilliseconds(double now) const;

 private:
  static constexpr double kNever = -std::numeric_limits<double>::infinity();
  enum class Burst {
    kNone,     // the last burst is over, or none came
    kHeld,     // frames so far, or the beginning of one
    kPassing,  // the caller's: the rest of it passes as it comes
  };
  void EndBurst(std::string& out);

  double until_ = kNever;
  Burst burst_ = Burst::kNone;
  std::string held_;
  double last_arrival_ = 0;
};

}  // namespace vinta::machine
