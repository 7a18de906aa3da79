// The telephone area codes that a searchable list holds.
#pragma once

namespace vinta::search {

// The list converter keeps every listing whose code lies in this range, and the
// area-code search finds every code it keeps: the codes that came in after 1991
// (310, 334, 410, 510 ...) as well as the older ones.
inline constexpr int kLowestAreaCode = 201;
inline constexpr int kHighestAreaCode = 919;

// True for a code in that range.
inline constexpr bool IsListedAreaCode(int code) { return code >= kLowestAreaCode && code <= kHighestAreaCode; }

}  // namespace vinta::search
