// The questions a caller answers about the board he adds to a user database.
#pragma once

#include <string_view>

#include "lists/listing_record.h"
#include "session/equipment.h"
#include "session/notices.h"

namespace vinta::features {

// The introduction: how to answer and what the guides mean.
void ShowQuestionnaireIntroduction(session::CallerTerminal& terminal);

// Asks the questions of the chosen database from the first: for phone boards the
// phone number, name, city, speed, disk space, access and comment; for internet
// boards the telnet address (refused when its board is listed already:
// ListingOfAddress), name, city, software and comment. An empty phone
// number or address leaves for the catalog of databases, an empty BBS name for
// the database prompt; either drops the entry. The questions are asked on the
// notices' terminal; the address is judged by the equipment's reach and files.
lists::ListingAnswers AskListingQuestions(session::Equipment& equipment, const session::Notices& notices);

// A phone number as the listing takes it: NNN-NNN-NNNN, exactly 12 characters with
// hyphens at the 4th and 8th, the three numbers within 1-999, 1-999 and 1-9999.
bool IsListingPhoneNumber(std::string_view text);

}  // namespace vinta::features
