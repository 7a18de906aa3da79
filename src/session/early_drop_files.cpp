/*
 * Turns three drop file layouts into the same session fields. Two are text, where the order of the
 * reads is the layout, and one is a fixed record cut up by offset. The text readers get their
 * minutes through ReadMinutesLeft, and the layouts with the whole name in one field share
 * SplitFullName. A step that fails throws, and session fields set before it keep their new values.
 */
#include "session/early_drop_files.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "machine/number_value.h"
#include "session/jump.h"
#include "session/speed.h"
#include "session/text_file.h"
#include "sys/string_helpers.h"

namespace vinta::session {
namespace {

constexpr std::size_t kFixedRecordBytes = 128;

// Minutes left, read wider than 16 bits: boards write huge counts (32767, 99999) for
// callers with unlimited time. The count is held within 16 bits; the time budget
// then cuts it to the longest session the door grants.
std::int16_t ReadMinutesLeft(TextFile& file, Site site) {
  constexpr double kLeast = std::numeric_limits<std::int16_t>::min();
  constexpr double kMost = std::numeric_limits<std::int16_t>::max();
  std::int16_t minutes = 0;
  // Clamping comes before rounding, so a huge count is held at the limit instead of failing as an
  // overflow: 99999 becomes 32767.
  if (!machine::RoundToInt16(std::clamp(file.ReadStrictValue(site), kLeast, kMost), minutes))
    throw Failure{error::kOverflow, site};
  return minutes;
}

// "FIRST LAST..." at its first blank; a name without one cannot be split.
void SplitFullName(DoorSession& session, const std::string& full_name, Site site) {
  // Only the first blank splits: MARY ANN LEE gives MARY and ANN LEE.
  std::size_t blank = full_name.find(' ');
  if (blank == std::string::npos) throw Failure{error::kIllegalFunctionCall, site};
  session.CallerFirstName = full_name.substr(0, blank);
  session.CallerLastName = full_name.substr(blank + 1);
}

std::int16_t LittleEndianWord(const std::string& record, std::size_t at) {
  auto low = static_cast<std::uint8_t>(record[at]);
  auto high = static_cast<std::uint8_t>(record[at + 1]);
  // The bytes 2C 01 (hex) give 012C, which is 300. Without the unsigned casts, a low byte of 80 or
  // more would sign-extend where char is signed and spoil the high byte.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

std::string ReadFixedRecord(platform::FileSystem& files, const std::string& path) {
  platform::Descriptor file(
      OpenOrFail(files, path, platform::Access::kRead, platform::Share::kDenyWrite, Site::kFixedRecord));
  std::string record(kFixedRecordBytes, '\0');
  std::size_t filled = 0;
  // One read may give fewer bytes than asked for, so reading goes on until the record is full; the
  // end of the file before that is a failure.
  while (filled < kFixedRecordBytes) {
    long got = file.ReadSome(record.data() + filled, kFixedRecordBytes - filled);
    if (got < 0) throw Failure{error::kDeviceIo, Site::kFixedRecord};
    if (got == 0) throw Failure{error::kInputPastEnd, Site::kFixedRecord};
    filled += static_cast<std::size_t>(got);
  }
  return record;
}

}  // namespace

void ReadDorinfo(const DropFileTarget& target, const std::string& path) {
  TextFile file(target.files, path, Site::kDorinfo, platform::Share::kDenyWrite);
  std::string lines[12];
  for (int i = 1; i <= 11; ++i) lines[i] = file.ReadLine(Site::kDorinfo);
  DoorSession& session = target.session;
  session.budget.DropMinutesLeft = ReadMinutesLeft(file, Site::kDorinfo);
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

void ReadPcboardRecord(const DropFileTarget& target, const std::string& path) {
  std::string record = ReadFixedRecord(target.files, path);
  DoorSession& session = target.session;
  std::string speed = record.substr(18, 5);
  sys::UpperCase(speed);
  session.SpeedText = sys::Trimmed(speed);
  SplitFullName(session, record.substr(84, 25), Site::kFixedRecord);
  session.GraphicsText = record.substr(11, 1);
  session.budget.DropMinutesLeft = LittleEndianWord(record, 109);
  // The speed was upper-cased above, so the match does not depend on case.
  if (session.SpeedText.find("LOCA") != std::string::npos) session.NoSerial = true;
}

void ReadCallinfo(const DropFileTarget& target, const std::string& path) {
  DoorSession& session = target.session;
  TextFile file(target.files, path, Site::kCallinfo, platform::Share::kDenyWrite);
  std::string full_name = file.ReadLine(Site::kCallinfo);
  std::int16_t speed_code = file.ReadStrictNumber(Site::kCallinfo);
  // These two lines are read only to get past them to the minutes.
  file.ReadLine(Site::kCallinfo);
  file.ReadLine(Site::kCallinfo);
  session.budget.DropMinutesLeft = ReadMinutesLeft(file, Site::kCallinfo);
  session.GraphicsText = file.ReadLine(Site::kCallinfo);
  sys::UpperCase(full_name);
  SplitFullName(session, full_name, Site::kCallinfo);
  static const char* const kSpeeds[] = {"2400", "300", "1200", "9600", "19200"};
  // The code is an index, not a rank: 0 is 2400 and 1 is 300. A code outside 0 to 5 leaves both
  // SpeedText and NoSerial as they were.
  if (speed_code >= 0 && speed_code <= 4) session.SpeedText = kSpeeds[speed_code];
  if (speed_code == 5) session.NoSerial = true;
}

}  // namespace vinta::session
