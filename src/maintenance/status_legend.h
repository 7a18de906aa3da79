// The .SYM companion that a conversion of internet boards writes beside its list.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace vinta::maintenance {

// Explains the status column that a probe fills, unless the list has a .SYM
// already: the sysop may have written his own, and it is kept. Empty when the
// legend was written; else what became of it, naming the file.
std::string WriteStatusLegend(platform::FileSystem& files, const std::string& list);

}  // namespace vinta::maintenance
