// The [D]ownload command: the download catalog VINTA.DWN, the chosen file's checks
// and estimate, and the protocol menu that leads to the transfer.
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::features {

// The command from its start: the enabled check, then the catalog from its first page.
[[noreturn]] void DownloadCommand(session::Door& door, session::PlaceEntry entry);

// The catalog's choice prompt; the chosen file's checks, the protocol menu and the
// transfer follow.
[[noreturn]] void DownloadCatalogPrompt(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::features
