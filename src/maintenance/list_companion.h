// The names of a list's files as the command line gives them: the list's file
// name, and its companions beside it.
#pragma once

#include <string>

namespace vinta::maintenance {

// The name that VINTA.BBS and VINTA.HED give a list: its file name, which the door
// finds in the select directory.
std::string FileNameOf(const std::string& path);

// The companion of the list at path: in its directory, named like the list up to
// its first dot, with the extension ("LIST/NET.LST" and ".SYM": "LIST/NET.SYM").
std::string CompanionPath(const std::string& list_path, const std::string& extension);

}  // namespace vinta::maintenance
