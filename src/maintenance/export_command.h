// bbsvinta --export FORMAT LIST OUTPUT: an internet list, its details and its
// probe's marks published as a SyncTERM directory, a CSV export, JSON or a web
// page, from a script or the nightly refresh.
#pragma once

#include <ostream>

#include "maintenance/command_line.h"
#include "platform/file_system.h"

namespace vinta::maintenance {

// Writes the export that the request asks for through a work file, which takes
// OUTPUT's place only when whole, and prints how many boards it holds on out, or
// why nothing was written on problems: a list without whole details of its own
// records (it was converted before they were kept, or they are damaged), or an
// OUTPUT that names the list or its details. The list and its details are read
// under the list's lock, so that both are of one probe or conversion, a block at
// a time as the export is written. 0 when the export was written, 1 when not.
int RunExportCommand(platform::FileSystem& files, const ExportRequest& request, std::ostream& out,
                     std::ostream& problems);

}  // namespace vinta::maintenance
