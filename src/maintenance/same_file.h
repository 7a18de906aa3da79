// Whether two names a sysop gives lead to one file, so that a conversion never
// writes over the list it reads.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace vinta::maintenance {

// Both names are the same file: spelled alike, or two names of one file (by its
// device and inode), however their letters are cased or their links lead.
bool SameFile(platform::FileSystem& files, const std::string& first, const std::string& second);

}  // namespace vinta::maintenance
