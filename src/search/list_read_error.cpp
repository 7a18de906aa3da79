/*
 * Builds the current list's path and handles a list that cannot be read. The notice and the
 * prompt's options must come before GoTo, which does not return.
 */
#include "search/list_read_error.h"

#include "search/catalog_page.h"
#include "session/caller_io.h"

namespace vinta::search {

std::string CurrentListPath(const session::NodeConfig& config, const session::CurrentList& list) {
  return config.SelectDir + list.ListName;
}

void ListReadError(const session::Notices& notices, session::CatalogPages& catalog, const std::string& list,
                   const std::string& trouble) {
  session::ReadErrorText(notices, list, trouble);
  OfferRelist(catalog);
  session::GoTo(session::Place::kCatalogPrompt);
}

}  // namespace vinta::search
