// The text of a list that the conversion reads, as the CP437 bytes it stands for.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace vinta::maintenance {

// The whole file. A file in UTF-8 is read again through the code page, so that
// each character becomes its CP437 byte (one that CP437 lacks, '?'). Failures
// are thrown at the raw list's sites.
std::string ReadListText(platform::FileSystem& files, const std::string& name);

// The file's first bytes as they are: enough to tell its form by, without holding
// a raw list of any length in memory.
std::string ReadListStart(platform::FileSystem& files, const std::string& name);

}  // namespace vinta::maintenance
