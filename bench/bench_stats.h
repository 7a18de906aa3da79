// Figures of repeated runs.
#pragma once

#include <algorithm>
#include <vector>

namespace vinta::bench {

// The middle value of the runs: one slow run on a shared machine does not move it.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace vinta::bench
