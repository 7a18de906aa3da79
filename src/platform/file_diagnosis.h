// Why a file cannot be used, in the words of this system, for the sysop.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vinta::platform {

// The file's whole path on this system, followed by ": " and the system's reason
// when there is one (the failure's own, as the file layer reported it); the path
// alone when there is none (the trouble then lies in what the file holds). A drive
// that is not mapped is named as such.
std::string DescribeFile(const FileSystem& files, std::string_view dos_name, std::string_view reason);

// True when two descriptors are the same open file or device (the caller's line
// and standard error on one terminal, say).
bool SameFile(int descriptor, int other);

}  // namespace vinta::platform
