// The [A]dd command: the catalog of user databases VINTA.USR, the choice of a
// database, and the prompts that lead to its review or to a new listing.
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::features {

// The command from its start: the enabled check, then the catalog from its first page.
[[noreturn]] void AddListing(session::Door& door, session::PlaceEntry entry);

// "Select list(#), ... (Q)uit? ": a database by number, the keys legend, the next
// page, the catalog again, a listing for the database chosen last, or the main menu.
[[noreturn]] void ListingListPrompt(session::Door& door, session::PlaceEntry entry);

// The prompt after a database was chosen: its review, a listing, or the main menu.
[[noreturn]] void ListingDatabasePrompt(session::Door& door, session::PlaceEntry entry);

// The menu after a review or a listing.
[[noreturn]] void ListingMenu(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::features
