// The catalogs that the sysop prepares, by file name: the lists, the list files to
// download, the advertisements and the user databases.
#pragma once

#include <string>

#include "session/door.h"

namespace vinta::search {

inline const std::string kListCatalog = "VINTA.BBS";
inline const std::string kDownloadCatalog = "VINTA.DWN";
inline const std::string kAdCatalog = "VINTA.ADV";
inline const std::string kDatabaseCatalog = "VINTA.USR";

// The catalog that the list chooser shows: the downloads' in download mode
// (CatalogMode 1), otherwise the lists'.
inline const std::string& ChooserCatalog(const session::Door& door) {
  return door.session.CatalogMode == 1 ? kDownloadCatalog : kListCatalog;
}

}  // namespace vinta::search
