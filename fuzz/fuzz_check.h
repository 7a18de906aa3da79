// What every fuzz target checks its expectations with.
#pragma once

namespace vinta::fuzzing {

// Stops the fuzzer where an expectation fails.
inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace vinta::fuzzing
