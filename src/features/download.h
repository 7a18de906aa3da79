// The [D]ownload command: the download catalog VINTA.DWN, the chosen file's checks
// and estimate, and the protocol menu that leads to the transfer.
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::features {

// The command from its start: the enabled check, then the catalog from its first page.
[[noreturn]] void DownloadCommand(session::Door& door, session::PlaceEntry entry);

// The caller chose entry ChosenNumber of the catalog: the file, its checks, the
// protocol menu and the transfer.
[[noreturn]] void DownloadChosen(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::features
