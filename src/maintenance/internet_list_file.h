// An internet list converted from its file into a searchable list file.
#pragma once

#include <functional>
#include <string>

#include "lists/internet_list.h"
#include "platform/file_system.h"

namespace vinta::maintenance {

// Converts the internet list in the file input (CP437, or UTF-8 read as CP437)
// into the searchable list file list, and the boards' details beside it (its
// .BBD companion, lists/board_details.h, the boards listed on the day listed),
// each written whole or not at all: nothing is written when the input is
// unusable, and the details take their place before the list. Memory stays the same for any
// input but for the addresses taken (TakenAddresses). Each problem is given to
// problem as it is found. Failures are thrown at the conversion's sites.
lists::InternetList ConvertInternetFile(platform::FileSystem& files, const std::string& input, const std::string& list,
                                        const std::string& listed,
                                        const std::function<void(const lists::ListProblem&)>& problem);

}  // namespace vinta::maintenance
