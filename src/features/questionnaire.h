// The questions a caller answers about the board he adds to a user database.
#pragma once

#include <string>

#include "features/listing_record.h"
#include "session/door.h"

namespace vinta::features {

// The introduction: how to answer and what the guides mean.
void ShowQuestionnaireIntroduction(session::Door& door);

// Asks the fourteen questions from the first. An empty phone number leaves for the
// catalog of databases, an empty BBS name for the database prompt; either drops
// the entry.
ListingAnswers AskListingQuestions(session::Door& door);

// A phone number as the listing takes it: NNN-NNN-NNNN, exactly 12 characters with
// hyphens at the 4th and 8th, the three numbers within 1-999, 1-999 and 1-9999.
bool IsListingPhoneNumber(const std::string& text);

}  // namespace vinta::features
