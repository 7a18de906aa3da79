// The notice for a list that exists but cannot be read.
#pragma once

#include <string>

#include "session/door.h"
#include "session/notices.h"

namespace vinta::search {

// The current list's full name: SelectDir and its file name.
std::string CurrentListPath(const session::NodeConfig& config, const session::CurrentList& list);

// The read-error notice of the list (session::ReadErrorText), then the catalog
// prompt offering " (L)ist,".
[[noreturn]] void ListReadError(const session::Notices& notices, session::CatalogPages& catalog,
                                const std::string& list, const std::string& trouble);

}  // namespace vinta::search
