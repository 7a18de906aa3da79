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
#include "session/start_failure.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

constexpr std::int32_t kDorinfoSite = 42000;
constexpr std::int32_t kFixedRecordSite = 44000;
constexpr std::int32_t kCallinfoSite = 45000;
constexpr std::size_t kFixedRecordBytes = 128;

// The path of the drop file; a missing one ends the door before any dialogue.
std::string FoundDropFile(Door& door, const std::string& file_name) {
  door.CloseWorkFile();
  std::string path = door.config.BoardDir + file_name;
  if (!door.Exists(path)) {
    TellSysopWhy(door, "drop file not found: " + FileTrouble(door, path), error::kFileNotFound, kDorinfoSite);
    FatalNotice(door, path + " Not found - Check configuration");
    GoTo(Place::kNoCarrierExit);
  }
  door.session.ErrorFileName = path;
  return path;
}

// Minutes left, read wider than 16 bits: boards write huge counts (32767, 99999) for
// callers with unlimited time. The count is held within 16 bits; the time budget
// then cuts it to the longest session the door grants.
std::int16_t ReadMinutesLeft(TextFile& file, std::int32_t site) {
  constexpr double kLeast = std::numeric_limits<std::int16_t>::min();
  constexpr double kMost = std::numeric_limits<std::int16_t>::max();
  std::int16_t minutes = 0;
  if (!platform::RoundToInt16(std::clamp(file.ReadStrictValue(site), kLeast, kMost), minutes))
    throw Failure{error::kOverflow, site};
  return minutes;
}

// "FIRST LAST..." at its first blank; a name without one cannot be split.
void SplitFullName(Door& door, const std::string& full_name, std::int32_t site) {
  std::size_t blank = full_name.find(' ');
  if (blank == std::string::npos) throw Failure{error::kIllegalFunctionCall, site};
  door.session.CallerFirstName = full_name.substr(0, blank);
  door.session.CallerLastName = full_name.substr(blank + 1);
}

void ReadDorinfo(Door& door) {
  std::string path = FoundDropFile(door, "DORINFO" + door.session.NodeId + ".DEF");
  TextFile file(door.machine.files, path, kDorinfoSite, platform::Share::kDenyWrite);
  std::string lines[12];
  for (int i = 1; i <= 11; ++i) lines[i] = file.ReadLine(kDorinfoSite);
  door.session.DropMinutesLeft = ReadMinutesLeft(file, kDorinfoSite);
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
  platform::OpenResult opened = door.machine.files.Open(path, platform::Access::kRead, platform::Share::kDenyWrite);
  if (!opened.ok()) throw Failure{ErrorForDosCode(opened.dos_error), kFixedRecordSite};
  platform::Descriptor file(opened.descriptor);
  std::string record(kFixedRecordBytes, '\0');
  std::size_t filled = 0;
  while (filled < kFixedRecordBytes) {
    long got = file.ReadSome(record.data() + filled, kFixedRecordBytes - filled);
    if (got < 0) throw Failure{error::kDeviceIo, kFixedRecordSite};
    if (got == 0) throw Failure{error::kInputPastEnd, kFixedRecordSite};
    filled += static_cast<std::size_t>(got);
  }
  return record;
}

void ReadPcboardRecord(Door& door, const std::string& file_name) {
  std::string path = FoundDropFile(door, file_name);
  std::string record = ReadFixedRecord(door, path);
  DoorSession& session = door.session;
  std::string speed = record.substr(18, 5);
  sys::UpperCase(speed);
  session.SpeedText = sys::Trimmed(speed);
  SplitFullName(door, record.substr(84, 25), kFixedRecordSite);
  session.GraphicsText = record.substr(11, 1);
  session.DropMinutesLeft = LittleEndianWord(record, 109);
  if (session.SpeedText.find("LOCA") != std::string::npos) session.NoSerial = true;
}

void ReadCallinfo(Door& door) {
  std::string path = FoundDropFile(door, "CALLINFO.BBS");
  TextFile file(door.machine.files, path, kCallinfoSite, platform::Share::kDenyWrite);
  std::string full_name = file.ReadLine(kCallinfoSite);
  std::int16_t speed_code = file.ReadStrictNumber(kCallinfoSite);
  file.ReadLine(kCallinfoSite);
  file.ReadLine(kCallinfoSite);
  door.session.DropMinutesLeft = ReadMinutesLeft(file, kCallinfoSite);
  door.session.GraphicsText = file.ReadLine(kCallinfoSite);
  sys::UpperCase(full_name);
  SplitFullName(door, full_name, kCallinfoSite);
  static const char* const kSpeeds[] = {"2400", "300", "1200", "9600", "19200"};
  if (speed_code >= 0 && speed_code <= 4) door.session.SpeedText = kSpeeds[speed_code];
  if (speed_code == 5) door.session.NoSerial = true;
}

}  // namespace

void ReadDropFile(Door& door) {
  switch (door.config.BoardType) {
    case 1: return ReadPcboardRecord(door, "PCBOARD.SYS");
    case 4: return ReadPcboardRecord(door, "AUNTIE.SYS");
    case 2:
    case 3: return ReadDorinfo(door);
    case 5: return ReadCallinfo(door);
    case 6: return ReadDoorSys(door, FoundDropFile(door, "DOOR.SYS"));
    case 7: return ReadDoor32Sys(door, FoundDropFile(door, "DOOR32.SYS"));
    default: return;
  }
}

}  // namespace vinta::session
