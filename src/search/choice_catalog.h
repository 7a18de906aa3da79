// A catalog from whose framed pages the caller picks one entry by its number: the
// list catalog and the download catalog. The pages and the prompt are the same for
// both; what differs is described by the feature that shows one.
#pragma once

#include <string>
#include <string_view>

#include "search/catalog_reader.h"
#include "session/door.h"
#include "session/jump.h"

namespace vinta::search {

// What a feature's catalog is to the pages and the prompt.
struct ChoiceCatalog {
  const std::string& file;         // the catalog file
  CatalogFormat format;            // the list format marks searchable entries and explains the mark
  std::string_view verb;           // follows "Enter # of list to " at the prompt
  session::Place prompt;           // the place of the catalog's prompt
  session::Place restart;          // where (R)elist and (L)ist go: the feature's own entry
  void (*choose)(session::Door&);  // what the chosen entry ChosenNumber leads to; it never returns
};

// The catalog from its first page, then its prompt. A missing catalog is a notice
// and the way back to the menu.
[[noreturn]] void ShowChoiceCatalog(session::Door& door, const ChoiceCatalog& catalog);

// The catalog's prompt: the next page, the catalog afresh, Q out of the catalog, or
// the chosen entry.
[[noreturn]] void ChoiceCatalogPrompt(session::Door& door, const ChoiceCatalog& catalog);

}  // namespace vinta::search
