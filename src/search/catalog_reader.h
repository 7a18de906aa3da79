// Reading the entries of the door's catalogs: the list catalog VINTA.BBS, the
// download catalog VINTA.DWN and the two-item catalogs VINTA.ADV and VINTA.USR.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "session/text_file.h"

namespace vinta::search {

// How a catalog's entries are laid out.
enum class CatalogFormat {
  kLists,      // area-code column, state column, file name, description
  kDownloads,  // one whole line per entry
  kNamed,      // name, description
};

// One entry as read; the fields a format lacks stay empty.
struct CatalogEntry {
  std::string area_column;   // item 1 of a list entry
  std::string state_column;  // item 2 of a list entry
  std::string name;          // the list's file name, the download line, or item 1
  std::string description;   // what the catalog shows
};

// True when a first item ends the catalog: it is empty or begins with a blank.
bool EndsCatalog(std::string_view first_item);

// Reads one entry. False (the rest of the entry unread) when its first item or
// line ends the catalog. Read failures are thrown at site.
bool ReadCatalogEntry(session::TextFile& file, CatalogFormat format, session::Site site, CatalogEntry& entry);

// The mark of a list or user database of internet boards: its file name item
// begins with "telnet:" (in any case), which no DOS file name can. Takes the mark
// off the name and says whether it was there.
bool TakeInternetMark(std::string& name);

// A list entry whose area-code column, read as a number, is greater than 0.
bool IsSearchable(const CatalogEntry& entry);

}  // namespace vinta::search
