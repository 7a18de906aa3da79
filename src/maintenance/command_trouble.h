// What stops a command that works on a list (--probe, --export), in the words of
// its line on standard error, and the whole reads of a list's files that it does.
#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "platform/file_system.h"

namespace vinta::maintenance {

struct CommandTrouble {
  std::string why;
};

// "what NAME" with the file's path on this system and the system's reason.
std::string Trouble(const platform::FileSystem& files, const std::string& what, const std::string& name,
                    const std::error_code& system_error = {});

// The whole text of an open file; a failed read throws CommandTrouble.
std::string ReadOpen(const platform::FileSystem& files, int descriptor, const std::string& name);

// A companion's text; none when it is not there. A failure throws CommandTrouble.
std::optional<std::string> ReadIfThere(platform::FileSystem& files, const std::string& name);

}  // namespace vinta::maintenance
