// The catalog screen through which the caller picks a BBS list (VINTA.BBS) or, in
// download mode, a list file to download (VINTA.DWN).
#pragma once

#include "session/door.h"
#include "session/place_entry.h"

namespace vinta::search {

// The list catalog from its first page, after the enabled check. In download mode
// the download command is entered instead, so that relisting keeps that mode.
[[noreturn]] void ListChooser(session::Door& door, session::PlaceEntry entry);

// The catalog of CatalogMode from its first page (no enabled check), then its
// prompt: the download command comes here after its own check.
[[noreturn]] void ShowCatalogFromStart(session::Door& door);

// The catalog's choice prompt. A searchable list leads to its search menu, a plain
// list is shown; in download mode the chosen number goes to the download feature.
[[noreturn]] void CatalogPrompt(session::Door& door, session::PlaceEntry entry);

}  // namespace vinta::search
