// The card of a board of an internet list, as the caller reads it after (I)nfo
// on a board: every field of its details, its status in words, and what the card
// lacks when the list keeps no details. Sent through session::SayWrapped, line by
// line, as a field may be of any width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lists/board_details.h"

namespace vinta::features {

// The board's answers to the probes in words, from its record's status column and
// its details: "answered on 2027-01-03", "no answer since 2026-12-20 (last
// answered 2026-11-02)", "not tried yet" ...
std::string ProbeStatusText(char mark, const lists::BoardDetails* details);

// The card's lines: from the details when there are some, else from the record,
// followed by lack (why there are none).
std::vector<std::string> CardLines(std::string_view record, const lists::BoardDetails* details, std::string_view lack);

// The question under the card.
std::string CardQuestion(bool connects);

}  // namespace vinta::features
