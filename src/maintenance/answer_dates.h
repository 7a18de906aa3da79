// The dates on which the boards of an internet list last answered a probe, kept
// beside the list in its .SEN companion: a line "host:port YYYY-MM-DD" for every
// board that has ever answered, so that a board silent today keeps the date it
// was last seen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vinta::maintenance {

inline constexpr const char* kAnswerDatesExtension = ".SEN";

// The dates text after a probe: the line of each address that answered now gets
// date, every other line stays as it was, and an address without a line yet gets
// one after them, in the order given. Blank lines are dropped; lines end in LF.
std::string UpdatedAnswerDates(std::string_view old_text, const std::vector<std::string>& answered,
                               const std::string& date);

// YYYY-MM-DD for the clock's MM-DD-YYYY.
std::string IsoDate(std::string_view clock_date);

}  // namespace vinta::maintenance
