// The progress and summary lines of the area-code, state and text searches, as
// functions of the search under way: its codes, its text and what it found.
#pragma once

#include <string>

#include "session/door_session.h"

namespace vinta::search {

// "Searching for boards in area code 609....", with the text when one is searched
// as well; none ("") for 201 without a text.
std::string AreaProgressText(const session::SearchState& search);
// "[ End of list ... ]" or "[ No boards listed ... ]", by what was found and
// whether a text was searched.
std::string AreaSummaryText(const session::SearchState& search);

// "Searching for boards in NJ....", with the text when one is searched as well;
// none ("") for NJ without a text.
std::string StateProgressText(const session::SearchState& search);
std::string StateSummaryText(const session::SearchState& search);

// The text search of the entire list.
std::string EntireListProgressText(const session::SearchState& search);
std::string EntireListSummaryText(const session::SearchState& search);

// The summary as the caller gets it: centred on the 80 columns, between line ends.
std::string SummaryLines(std::string summary);

}  // namespace vinta::search
