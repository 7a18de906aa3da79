// Every benchmark times its work against a peer (cat, grep, mawk, a plain write)
// in alternating pairs of runs on the same data, so that what else the machine is
// doing weighs on both alike, and reports the median ratio with its range. Each
// prints its rows of the table that bench/run shows; details go to standard error.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vinta::bench {

// The pairs that every ratio is the median of.
inline constexpr int kPairs = 7;

// The seconds that work takes, on the monotonic clock.
inline double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Ours over the peer's, pair by pair, and the median seconds of each.
struct Ratios {
  double median = 0;
  double minimum = 0;
  double maximum = 0;
  double our_seconds = 0;
  double peer_seconds = 0;
};

inline double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs ours and the peer in turn, pairs times, each giving its seconds; the peer
// goes first in every other pair, so that neither always finds the caches warm.
inline Ratios AlternatePairs(const std::function<double()>& ours, const std::function<double()>& peer,
                             int pairs = kPairs) {
  std::vector<double> ratios, our_times, peer_times;
  for (int pair = 0; pair < pairs; ++pair) {
    double peer_seconds = pair % 2 == 1 ? peer() : 0;
    const double our_seconds = ours();
    if (pair % 2 == 0) peer_seconds = peer();
    ratios.push_back(our_seconds / peer_seconds);
    our_times.push_back(our_seconds);
    peer_times.push_back(peer_seconds);
    std::fprintf(stderr, "  pair %d: %.6f s against %.6f s\n", pair + 1, our_seconds, peer_seconds);
  }
  std::sort(ratios.begin(), ratios.end());
  return {ratios[ratios.size() / 2], ratios.front(), ratios.back(), MedianOf(our_times), MedianOf(peer_times)};
}

// One row of the table: what was measured, its figures, the rates (MB/s of ours and
// of the peer over the same bytes, when the work is bytes), the target and whether
// it is met ("reported" when there is no target).
inline void PrintRow(const std::string& measured, const std::string& median, const std::string& range,
                     const std::string& target, const std::string& verdict, const std::string& rates = "") {
  std::printf("| %-66s | %9s | %-13s | %-17s | %-18s | %-8s |\n", measured.c_str(), median.c_str(), range.c_str(),
              rates.c_str(), target.c_str(), verdict.c_str());
  std::fflush(stdout);
}

inline std::string Figure(double value, const char* format = "%.2f") {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A count with its thousands marked: 1,000,000.
inline std::string Count(long value) {
  const std::string digits = std::to_string(value);
  std::string marked;
  for (std::size_t index = 0; index < digits.size(); ++index) {
    if (index > 0 && (digits.size() - index) % 3 == 0) marked += ',';
    marked += digits[index];
  }
  return marked;
}

inline std::string Verdict(bool met) { return met ? "met" : "NOT MET"; }

// The megabytes a second of ours and of the peer, each over bytes in its median time.
inline std::string Rates(double bytes, const Ratios& ratios) {
  return Count(std::lround(bytes / 1e6 / ratios.our_seconds)) + " / " +
         Count(std::lround(bytes / 1e6 / ratios.peer_seconds));
}

// A ratio's row; at_most tells whether the target is an upper or a lower bound.
inline void PrintRatioRow(const std::string& measured, const Ratios& ratios, double target, bool at_most = true,
                          const std::string& rates = "") {
  const bool met = at_most ? ratios.median <= target : ratios.median >= target;
  PrintRow(measured, Figure(ratios.median), Figure(ratios.minimum) + " - " + Figure(ratios.maximum),
           (at_most ? "at most " : "at least ") + Figure(target, "%g"), Verdict(met), rates);
}

// Peak memory at the small list and at the big one (KB): the big one's figure, and
// both in the range column.
inline void PrintPeakMemoryRow(const std::string& measured, long small_kb, long big_kb, const std::string& target,
                               bool met) {
  PrintRow(measured, std::to_string(big_kb), std::to_string(small_kb) + " then " + std::to_string(big_kb), target,
           Verdict(met));
}

// A ratio's row without a target.
inline void PrintReportedRow(const std::string& measured, const Ratios& ratios, const std::string& rates = "") {
  PrintRow(measured, Figure(ratios.median), Figure(ratios.minimum) + " - " + Figure(ratios.maximum), "", "reported",
           rates);
}

}  // namespace vinta::bench
