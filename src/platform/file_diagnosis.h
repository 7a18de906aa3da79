// Why a file cannot be used, in the words of this system, for the sysop.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace vinta::platform {

// How the file is to be used.
enum class FileUse { kRead, kAppend };

// The file's path on this system, followed by ": " and the system's reason when
// it cannot be opened for that use now; the path alone when it can (the trouble
// then lies in what it holds). A drive that is not mapped is named as such.
std::string DescribeFile(const FileSystem& files, std::string_view dos_name, FileUse use);

// True when two descriptors are the same open file or device (the caller's line
// and standard error on one terminal, say).
bool SameFile(int descriptor, int other);

}  // namespace vinta::platform
