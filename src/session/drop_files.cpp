#include "session/drop_files.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "machine/number_value.h"
#include "session/caller_io.h"
#include "session/door32_sys.h"
#include "session/door_sys.h"
#include "session/jump.h"
#include "session/notices.h"
#include "session/speed.h"
#include "session/sysop_report.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

constexpr std::size_t kFixedRecordBytes = 128;

// The path of the drop file: the one the start names, else file_name in the board's
// directory. A missing one ends the door before any dialogue.
std::string FoundDropFile(Door& door, const std::string& file_name) {
  door.CloseWorkFile();
  const std::string& named = door.session.start.DropFilePath;
  std::string path = named.empty() ? door.config.BoardDir + file_name : named;
  std::string why_not;
  if (!door.Exists(path, why_not)) {
    TellSysopWhy(door, "drop file not found", FileTrouble(door, path, why_not),
                 Failure{error::kFileNotFound, Site::kDorinfo});
    FatalNotice(door, path + " Not found - Check configuration");
    GoTo(Place::kNoCarrierExit);
  }
  return path;
}

// Reads the drop file by reader; every failure while it is read names that file,
// whichever step found it.
void ReadFoundDropFile(Door& door, const std::string& file_name, void (*reader)(Door&, const std::string&)) {
  std::string path = FoundDropFile(door, file_name);
  try {
    reader(door, path);
  } catch (Failure& failure) {
    failure.FileName = path;
    throw;
  }
}

// Minutes left, read wider than 16 bits: boards write huge counts (32767, 99999) for
// callers with unlimited time. The count is held within 16 bits; the time budget
// then cuts it to the longest session the door grants.
std::int16_t ReadMinutesLeft(TextFile& file, Site site) {
  constexpr double kLeast = std::numeric_limits<std::int16_t>::min();
  constexpr double kMost = std::numeric_limits<std::int16_t>::max();
  std::int16_t minutes = 0;
  if (!machine::RoundToInt16(std::clamp(file.ReadStrictValue(site), kLeast, kMost), minutes))
    throw Failure{error::kOverflow, site};
  return minutes;
}

// "FIRST LAST..." at its first blank; a name without one cannot be split.
void SplitFullName(Door& door, const std::string& full_name, Site site) {
  std::size_t blank = full_name.find(' ');
  if (blank == std::string::npos) throw Failure{error::kIllegalFunctionCall, site};
  door.session.CallerFirstName = full_name.substr(0, blank);
  door.session.CallerLastName = full_name.substr(blank + 1);
}

void ReadDorinfo(Door& door, const std::string& path) {
  TextFile file(door.machine.files, path, Site::kDorinfo, platform::Share::kDenyWrite);
  std::string lines[12];
  for (int i = 1; i <= 11; ++i) lines[i] = file.ReadLine(Site::kDorinfo);
  door.session.budget.DropMinutesLeft = ReadMinutesLeft(file, Site::kDorinfo);
  DoorSession& session = door.session;
  session.CallerFirstName = lines[7];
  session.CallerLastName = lines[8];
  session.GraphicsText = sys::Trimmed(lines[10]);
  if (lines[4] == "COM0") {
    session.NoSerial = true;
  } else {
    session.SpeedText = sys::Trimmed(sys::Trimmed(lines[5]).substr(0, 5));
    // Five characters cut 115200 to 11520: the rate class needs the whole number.
    session.FullSpeedText = SpeedWord(sys::Trimmed(lines[5]));
  }
}

std::int16_t LittleEndianWord(const std::string& record, std::size_t at) {
  auto low = static_cast<std::uint8_t>(record[at]);
  auto high = static_cast<std::uint8_t>(record[at + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

std::string ReadFixedRecord(Door& door, const std::string& path) {
  platform::Descriptor file(
      OpenOrFail(door.machine.files, path, platform::Access::kRead, platform::Share::kDenyWrite, Site::kFixedRecord));
  std::string record(kFixedRecordBytes, '\0');
  std::size_t filled = 0;
  while (filled < kFixedRecordBytes) {
    long got = file.ReadSome(record.data() + filled, kFixedRecordBytes - filled);
    if (got < 0) throw Failure{error::kDeviceIo, Site::kFixedRecord};
    if (got == 0) throw Failure{error::kInputPastEnd, Site::kFixedRecord};
    filled += static_cast<std::size_t>(got);
  }
  return record;
}

void ReadPcboardRecord(Door& door, const std::string& path) {
  std::string record = ReadFixedRecord(door, path);
  DoorSession& session = door.session;
  std::string speed = record.substr(18, 5);
  sys::UpperCase(speed);
  session.SpeedText = sys::Trimmed(speed);
  SplitFullName(door, record.substr(84, 25), Site::kFixedRecord);
  session.GraphicsText = record.substr(11, 1);
  session.budget.DropMinutesLeft = LittleEndianWord(record, 109);
  if (session.SpeedText.find("LOCA") != std::string::npos) session.NoSerial = true;
}

void ReadCallinfo(Door& door, const std::string& path) {
  TextFile file(door.machine.files, path, Site::kCallinfo, platform::Share::kDenyWrite);
  std::string full_name = file.ReadLine(Site::kCallinfo);
  std::int16_t speed_code = file.ReadStrictNumber(Site::kCallinfo);
  file.ReadLine(Site::kCallinfo);
  file.ReadLine(Site::kCallinfo);
  door.session.budget.DropMinutesLeft = ReadMinutesLeft(file, Site::kCallinfo);
  door.session.GraphicsText = file.ReadLine(Site::kCallinfo);
  sys::UpperCase(full_name);
  SplitFullName(door, full_name, Site::kCallinfo);
  static const char* const kSpeeds[] = {"2400", "300", "1200", "9600", "19200"};
  if (speed_code >= 0 && speed_code <= 4) door.session.SpeedText = kSpeeds[speed_code];
  if (speed_code == 5) door.session.NoSerial = true;
}

// The drop files of one name, whatever the node, and how each is read; DORINFO<node>.DEF
// (types 2 and 3) is named by the node.
struct NamedDropFile {
  std::int16_t board_type;
  const char* name;
  void (*reader)(Door&, const std::string&);
};
constexpr NamedDropFile kNamedDropFiles[] = {{1, "PCBOARD.SYS", ReadPcboardRecord}, {4, "AUNTIE.SYS", ReadPcboardRecord},
                                             {5, "CALLINFO.BBS", ReadCallinfo},     {6, "DOOR.SYS", ReadDoorSys},
                                             {7, "DOOR32.SYS", ReadDoor32Sys}};

bool IsDorinfoType(std::int16_t board_type) { return board_type == 2 || board_type == 3; }

// The board type that a drop file's name tells, whatever its directory and case; the
// configured type when the name tells none, or when it tells a DORINFO of either type.
std::int16_t BoardTypeOfDropFile(const std::string& path, std::int16_t configured) {
  std::string name = path.substr(path.find_last_of("/\\") + 1);
  sys::UpperCase(name);
  for (const NamedDropFile& file : kNamedDropFiles)
    if (name == file.name) return file.board_type;
  const bool dorinfo = name.starts_with("DORINFO") && name.ends_with(".DEF");
  if (dorinfo) return IsDorinfoType(configured) ? configured : 2;
  return configured;
}

}  // namespace

void ReadDropFile(Door& door) {
  const std::string& named = door.session.start.DropFilePath;
  if (!named.empty()) door.config.BoardType = BoardTypeOfDropFile(named, door.config.BoardType);
  if (IsDorinfoType(door.config.BoardType))
    return ReadFoundDropFile(door, "DORINFO" + door.session.NodeId + ".DEF", ReadDorinfo);
  for (const NamedDropFile& file : kNamedDropFiles)
    if (file.board_type == door.config.BoardType) return ReadFoundDropFile(door, file.name, file.reader);
}

}  // namespace vinta::session
