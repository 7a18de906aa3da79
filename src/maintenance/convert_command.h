// bbsvinta --convert INPUT OUTPUT [--area-column N]: a list converted from a
// script or cron, without the maintenance menu.
#pragma once

#include <ostream>

#include "maintenance/command_line.h"
#include "platform/file_system.h"

namespace vinta::maintenance {

// Converts as the request asks: a raw phone list when it gives an area column (as
// the menu's conversion does), else an internet list told by its content. Prints
// the count and the catalog lines on out, each problem on problems. The list is
// written whole or not at all, and never over its input: an output that names the
// input's file is refused. An internet list's details list its boards as of the
// clock's day. 0 when the list was written, 1 when not.
int RunConvertCommand(platform::FileSystem& files, platform::Clock& clock, const ConvertRequest& request,
                      std::ostream& out, std::ostream& problems);

}  // namespace vinta::maintenance
