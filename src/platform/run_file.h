// The files of the run directory (a node's lock, status and socket), opened so that
// whatever another program left there under their names can neither hold the opener
// (a FIFO waits for its far end, a device may never end) nor lead it elsewhere (a
// symbolic link), nor make it read without end (a link to /dev/zero, a huge file).
#pragma once

#include <cstddef>
#include <string>

#include "platform/descriptor.h"

namespace vinta::platform {

// The status file holds a few hundred bytes; anything beyond this is none of a door's.
inline constexpr std::size_t kLargestRunFile = 64 * 1024;

struct RunFile {
  Descriptor file;
  bool missing = false;  // there is no file by that name
  std::string problem;   // why it was not opened ("path: why"); "" when it was
};

// Opens the regular file at path with the open flags (O_RDONLY, O_RDWR | O_CREAT ...)
// and mode for a new file. A symbolic link in its place is not followed, and a FIFO or
// device is refused without waiting for anybody at its far end.
RunFile OpenRunFile(const std::string& path, int flags, unsigned mode = 0600);

struct RunFileText {
  std::string text;
  bool missing = false;
  std::string problem;  // "" when text holds the whole file
};

// The whole regular file at path, when it is no larger than kLargestRunFile.
RunFileText ReadRunFile(const std::string& path);

// "" when path is a socket itself (not a link to one), else why it cannot be a node's.
std::string SocketProblem(const std::string& path);

}  // namespace vinta::platform
