// The directory and the files that a start is given on its command line, checked
// before the door makes a file of its own.
#pragma once

#include <string>

namespace vinta::platform {

// The current directory; "." when it is gone, so that names stay relative, as the
// system itself would take them.
std::string CurrentDirectory();

// The path made absolute against the current directory (unchanged when it already is).
std::string AbsolutePath(const std::string& path);

// Makes the directory the current one: "" when it is, else why not.
std::string EnterDirectory(const std::string& path);

// "" when the path names a regular file that this process can read; else why not.
std::string ReadableFileProblem(const std::string& path);

}  // namespace vinta::platform
