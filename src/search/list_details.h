// The details beside an internet list (lists/board_details.h), read when the
// search menu opens the list, and what the searches and the card find in them.
#pragma once

#include <string_view>

#include "lists/board_details.h"
#include "session/door.h"
#include "session/sysop_report.h"

namespace vinta::search {

// Reads the current list's details into its state, when the list is an internet
// one: none, and what the card lacks, when they are missing, damaged, or of
// another number of boards than the list's records (the sysop is told of damaged
// details once a list).
void ReadListDetails(platform::FileSystem& files, const session::SysopChannel& tell_sysop,
                     session::DoorSession& session, const session::NodeConfig& config);

// The details of the record taken last; none when the list keeps none.
const lists::BoardDetails* DetailsOfRecord(const session::CurrentList& list, const session::ListScanState& scan);

// The text search's test of the record taken last: the text in its record, or
// anywhere in its details.
bool BoardHoldsText(const session::CurrentList& list, const session::ListScanState& scan, std::string_view text);

}  // namespace vinta::search
