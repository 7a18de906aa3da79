// The [D]ownload command: the download catalog VINTA.DWN, the chosen file's checks
// and estimate, and the protocol menu that leads to the transfer.
#pragma once

#include "session/door.h"

namespace vinta::features {

// The download catalog file.
inline constexpr const char* kDownloadCatalog = "VINTA.DWN";

// The command from its start: the enabled check, then the catalog from its first page.
[[noreturn]] void DownloadCommand(session::Door& door);

// The caller chose entry ChosenNumber of the catalog: the file, its checks, the
// protocol menu and the transfer.
[[noreturn]] void DownloadChosen(session::Door& door);

}  // namespace vinta::features
