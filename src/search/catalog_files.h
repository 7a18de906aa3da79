// The catalogs that the sysop prepares, by file name: the lists, the list files to
// download, the advertisements and the user databases.
#pragma once

#include <string>

namespace vinta::search {

inline const std::string kListCatalog = "VINTA.BBS";
inline const std::string kDownloadCatalog = "VINTA.DWN";
inline const std::string kAdCatalog = "VINTA.ADV";
inline const std::string kDatabaseCatalog = "VINTA.USR";

}  // namespace vinta::search
