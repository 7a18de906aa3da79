#include "session/drop_files.h"

#include <cstdint>

#include "session/board_types.h"
#include "session/caller_io.h"
#include "session/jump.h"
#include "session/notices.h"
#include "session/sysop_report.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

// The path of the drop file: the one the start names, else file_name in the board's
// directory. A missing one ends the door before any dialogue.
std::string FoundDropFile(Door& door, const std::string& file_name) {
  door.CloseWorkFile();
  const std::string& named = door.session.start.DropFilePath;
  std::string path = named.empty() ? door.config.BoardDir + file_name : named;
  std::string why_not;
  if (!door.Exists(path, why_not)) {
    TellSysopWhy(SysopReportOf(door), "drop file not found", FileTrouble(door.equipment.files, path, why_not),
                 Failure{error::kFileNotFound, Site::kDorinfo});
    FatalNotice(door, path + " Not found - Check configuration");
    GoTo(Place::kNoCarrierExit);
  }
  return path;
}

// Reads the drop file by reader; every failure while it is read names that file,
// whichever step found it.
void ReadFoundDropFile(Door& door, const std::string& file_name, DropFileReader reader) {
  std::string path = FoundDropFile(door, file_name);
  try {
    reader(DropFileTarget{door.equipment.files, door.session, door.equipment.lines}, path);
  } catch (Failure& failure) {
    failure.FileName = path;
    throw;
  }
}

bool ReadsDorinfo(const BoardType* type) { return type != nullptr && type->drop_file == nullptr; }

// The type that a DORINFO file tells when the configured type reads another file.
std::int16_t FirstDorinfoType() {
  for (const BoardType& type : BoardTypes())
    if (ReadsDorinfo(&type)) return type.number;
  return 0;
}

// The board type that a drop file's name tells, whatever its directory and case; the
// configured type when the name tells none, or when it tells a DORINFO of a type
// that reads one.
std::int16_t BoardTypeOfDropFile(const std::string& path, std::int16_t configured) {
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  sys::UpperCase(name);
  for (const BoardType& type : BoardTypes())
    if (type.drop_file != nullptr && name == type.drop_file) return type.number;
  const bool dorinfo = name.starts_with("DORINFO") && name.ends_with(".DEF");
  if (!dorinfo || ReadsDorinfo(FindBoardType(configured))) return configured;
  return FirstDorinfoType();
}

}  // namespace

void ReadDropFile(Door& door) {
  const std::string& named = door.session.start.DropFilePath;
  if (!named.empty()) door.config.BoardType = BoardTypeOfDropFile(named, door.config.BoardType);
  if (const BoardType* type = FindBoardType(door.config.BoardType))
    ReadFoundDropFile(door, DropFileName(*type, door.session.NodeId), type->reader);
}

}  // namespace vinta::session
