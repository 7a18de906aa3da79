// Storing an added listing in the chosen user database and noting it in the log.
#pragma once

#include "lists/listing_record.h"
#include "session/door.h"

namespace vinta::features {

// Appends the record to the add-listing directory's DatabaseName (a new database
// begins with the hyphen line) and logs " Added BBS# " and the phone number (an
// internet board's address), with the longer sharing retries around both. A
// failure is thrown at the append's or the log line's site, the usual retries
// already back.
void SaveListing(session::Door& door, const lists::ListingAnswers& answers);

}  // namespace vinta::features
