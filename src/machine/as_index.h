// Counts and positions are ints where the system's records hold them; the
// standard containers take them as std::size_t.
#pragma once

#include <cstddef>

namespace vinta::machine {

// A count or position that is never negative, as a container takes it.
constexpr std::size_t AsIndex(int value) { return static_cast<std::size_t>(value); }

}  // namespace vinta::machine
