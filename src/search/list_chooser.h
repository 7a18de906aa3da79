// The catalog screen through which the caller picks a BBS list (VINTA.BBS).
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::search {

// The list catalog from its first page, after the enabled check.
[[noreturn]] void ListChooser(session::Door& door, session::PlaceEntry entry);

// The list catalog's choice prompt. A searchable list leads to its search menu, a
// plain list is shown.
[[noreturn]] void CatalogPrompt(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::search
