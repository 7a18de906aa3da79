// The board types the door serves, one row each: everything the door, the setup
// editor, the usage and the failure handler know of a type. A new type is a row
// here, its reader and its site.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "session/door_session.h"
#include "session/site.h"

namespace vinta::platform {
class FileSystem;
class CallerLines;
}  // namespace vinta::platform

namespace vinta::session {

// What a drop file's reader works on: the files it reads through, the session it
// fills, and the caller's lines, to which a socket board's file hands its socket
// (none: the port's device).
struct DropFileTarget {
  platform::FileSystem& files;
  DoorSession& session;
  platform::CallerLines* lines;
};

// Reads the drop file at path into the target's session; its failures are thrown.
using DropFileReader = void (*)(const DropFileTarget& target, const std::string& path);
// Whether the drop file's graphics field asks for colour.
using ColourRule = bool (*)(const std::string& graphics);

struct BoardType {
  std::int16_t number;      // setup field 3 and VINTAn.DEF's third value
  const char* name;         // the setup screen's name of the software
  const char* short_name;   // its name in the usage's table of types
  const char* prompt_name;  // its name in the setup editor's question
  const char* drop_file;    // the drop file's one name; null: DORINFO<node>.DEF
  DropFileReader reader;
  ColourRule wants_colour;
  Site site;        // where a failure while its drop file is read is
  bool tells_lock;  // a file another process holds is named so to the caller
};

// Every type, by number from 1.
std::span<const BoardType> BoardTypes();

// The type of the number, or null for a number no type has.
const BoardType* FindBoardType(std::int16_t number);

// The drop file's name for the node: its one name, or DORINFO<node_id>.DEF.
std::string DropFileName(const BoardType& type, const std::string& node_id);

}  // namespace vinta::session
