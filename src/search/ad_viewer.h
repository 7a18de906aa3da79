// The advertisement viewer: the catalog VINTA.ADV in the catalog frame and the
// chosen advertisement, in colour (.ANS) or plain (.ASC).
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::search {

// The viewer from its entry: the enabled check and the catalog's first page.
[[noreturn]] void AdViewer(session::Door& door, session::PlaceEntry entry);

// The catalog prompt of the viewer.
[[noreturn]] void AdPrompt(session::Door& door, session::PlaceEntry entry);

// The prompt after an advertisement: another, the same again, or quit.
[[noreturn]] void AdMenu(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::search
