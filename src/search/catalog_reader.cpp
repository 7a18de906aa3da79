/*
 * Reads one catalog entry at a time from an open text file, in one of three layouts, and
 * interprets two of its items: the internet mark on a name and the area column that makes a list
 * searchable.
 */
#include "search/catalog_reader.h"

#include "machine/ascii_case.h"
#include "machine/number_value.h"

namespace vinta::search {

bool EndsCatalog(std::string_view first_item) { return first_item.empty() || first_item.front() == ' '; }

bool ReadCatalogEntry(session::TextFile& file, CatalogFormat format, session::Site site, CatalogEntry& entry) {
  // Emptied first, so that no field of the entry read before shows through in a format that lacks
  // it.
  entry = CatalogEntry{};
  switch (format) {
    case CatalogFormat::kDownloads:
      entry.name = file.ReadLine(site);
      if (EndsCatalog(entry.name)) return false;
      entry.description = entry.name;
      return true;
    case CatalogFormat::kNamed:
      entry.name = file.ReadItem(site);
      if (EndsCatalog(entry.name)) return false;
      entry.description = file.ReadItem(site);
      return true;
    case CatalogFormat::kLists:
      entry.area_column = file.ReadItem(site);
      if (EndsCatalog(entry.area_column)) return false;
      entry.state_column = file.ReadItem(site);
      entry.name = file.ReadItem(site);
      entry.description = file.ReadItem(site);
      return true;
  }
  return false;
}

bool TakeInternetMark(std::string& name) {
  constexpr std::string_view kMark = "TELNET:";
  if (name.size() < kMark.size()) return false;
  for (std::size_t at = 0; at < kMark.size(); ++at)
    if (!machine::SameLetterNoCase(static_cast<unsigned char>(name[at]), static_cast<unsigned char>(kMark[at])))
      return false;
  // Reached only when the whole mark matched, so "telnet:ABC.BBS" becomes "ABC.BBS" and an
  // unmarked name is left unchanged.
  name.erase(0, kMark.size());
  return true;
}

bool IsSearchable(const CatalogEntry& entry) { return machine::NumberValue(entry.area_column) > 0; }

}  // namespace vinta::search
