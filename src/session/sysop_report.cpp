/*
 * Puts a failure into words and brings them to the sysop over his channel, through the event log
 * and on the local screen. TellSysopWhy logs first, so that trouble with the log itself can follow
 * the reason in TellSysop, which sends the lines and also collects them in the session's list of
 * reasons. ShowSysopReasons later draws that list and empties it. Lines for the channel pass
 * through TellSysopLine, and the wording of a failure is built by FailureTrouble on top of
 * ErrorMeaning.
 */
#include "session/sysop_report.h"

#include "machine/console.h"
#include "machine/control_bytes.h"
#include "machine/video.h"
#include "platform/file_diagnosis.h"
#include "session/caller_io.h"
#include "session/event_log.h"
#include "session/shared_texts.h"

namespace vinta::session {
namespace {

constexpr int kStatusRow = machine::Frame::kRows;
constexpr std::size_t kColumns = machine::Frame::kColumns;
constexpr std::uint8_t kPlainAttribute = 0x07;

// One row of the screen: a longer text keeps its end, where the reason is.
std::string RowText(const std::string& text) {
  // Converted before it is measured, so that one byte counts as one column.
  std::string row = machine::Cp437Text(text);
  // On 80 columns a text of 100 bytes loses its first 23 and shows "..." with the last 77.
  if (row.size() > kColumns) row = "..." + row.substr(row.size() - (kColumns - 3));
  // The blanks cover whatever the row showed before.
  row.resize(kColumns, ' ');
  return row;
}

}  // namespace

void TellSysopLine(const SysopChannel& channel, const DoorSession& session, const std::string& line) {
  // An empty std::function throws when called, so a session without a channel stops here.
  if (session.LocalRun || !channel) return;
  channel("node " + session.NodeId + ": " + line);
}

void TellSysopOfNotice(const SysopChannel& channel, const DoorSession& session, const std::string& what,
                       const std::string& trouble) {
  std::string caller = session.CallerFirstName;
  if (!session.CallerLastName.empty()) caller += " " + session.CallerLastName;
  TellSysopLine(channel, session, "caller " + caller + ": " + what + ": " + trouble);
}

std::vector<std::string> LostWriteTrouble(const platform::FileSystem& files, const Failure& failure) {
  std::vector<std::string> trouble = {"cannot write " + FailureTrouble(files, failure)};
  // The line end is cut from a copy: "ab" with CR LF is told as "not written: ab", and a text of
  // line ends alone gets no second line.
  std::string unwritten = failure.Unwritten;
  while (unwritten.ends_with(CR) || unwritten.ends_with(LF)) unwritten.pop_back();
  if (!unwritten.empty()) trouble.push_back("not written: " + machine::Cp437Text(unwritten));
  return trouble;
}

// The report refers to the door's channel and list of reasons and does not own them, so it must
// not outlive the door.
SysopReport SysopReportOf(Door& door) { return {door.equipment.tell_sysop, EventLogOf(door), door.sysop_reasons}; }

void TellLostWrite(const SysopReport& report, const Failure& failure) {
  for (const std::string& line : LostWriteTrouble(report.log.files, failure)) {
    TellSysopLine(report.channel, report.log.session, line);
    // Written in a local run as well, where TellSysopLine stays silent.
    report.log.console.Write(machine::Cp437Text(line) + CR + LF);
  }
}

std::vector<std::string> LogFailureOrTrouble(const EventLog& log, const Failure& failure, bool show_locally) {
  try {
    // A Failure thrown by the log is turned into lines here, so it cannot take the place of the
    // failure being reported.
    LogFailure(log, failure.ErrorNumber, failure.SiteNumber, show_locally);
  } catch (const Failure& log_failure) {
    return LostWriteTrouble(log.files, log_failure);
  }
  return {};
}

void TellSysop(const SysopReport& report, const std::string& what, const std::string& why,
               const std::vector<std::string>& log_trouble) {
  TellSysopLine(report.channel, report.log.session, what + ": " + why);
  // The reason goes in ahead of the log's trouble, so it is the last to be dropped when the screen
  // runs out of rows.
  report.reasons.push_back(why);
  for (const std::string& line : log_trouble) {
    TellSysopLine(report.channel, report.log.session, line);
    report.reasons.push_back(line);
  }
}

// The first row after the last text: the cursor's own when that text ended with
// a line end, else the next one; below the last text row lies only the status row.
void ShowSysopReasons(machine::Console& console, std::vector<std::string>& reasons) {
  // With the cursor in row 10, the reasons start in row 10 if it stands in column 1, and in row 11
  // if it stands further right.
  int row = console.column() == 1 ? console.row() : console.row() + 1;
  for (const std::string& reason : reasons) {
    // The status row may be written over; reasons past it are not shown, yet are cleared with the
    // rest.
    if (row > kStatusRow) break;
    console.PutAt(row++, 1, RowText(reason), kPlainAttribute);
  }
  reasons.clear();
}

void TellSysopWhy(const SysopReport& report, const std::string& what, const std::string& why, const Failure& failure) {
  std::vector<std::string> log_trouble =
      report.log.session.LocalRun ? std::vector<std::string>{} : LogFailureOrTrouble(report.log, failure, false);
  TellSysop(report, what, why, log_trouble);
}

std::string FileTrouble(const platform::FileSystem& files, const std::string& dos_name, const std::string& reason) {
  return dos_name + " (" + platform::DescribeFile(files, dos_name, reason) + ")";
}

std::string FailureTrouble(const platform::FileSystem& files, const Failure& failure) {
  if (failure.FileName.empty() && failure.Reason.empty()) return ErrorMeaning(failure.ErrorNumber);
  // A reason without a file gives, for error 61, "reason: the disk is full (error 61)"; with
  // neither, the meaning stands alone.
  if (failure.FileName.empty()) return failure.Reason + ": " + ErrorMeaning(failure.ErrorNumber);
  return FileTrouble(files, failure.FileName, failure.Reason) + ": " + ErrorMeaning(failure.ErrorNumber);
}

std::string ErrorMeaning(std::int16_t error_number) {
  switch (error_number) {
    case error::kIllegalFunctionCall: return "a value the door cannot use (error 5)";
    case error::kOverflow: return "a number too large (error 6)";
    case error::kTypeMismatch: return "text where a number belongs (error 13)";
    case error::kDeviceTimeout: return "the device timed out (error 24)";
    case error::kDeviceFault: return "the device failed (error 25)";
    case error::kFileNotFound: return "not found (error 53)";
    case error::kDeviceIo: return "an input/output error (error 57)";
    case error::kDiskFull: return "the disk is full (error 61)";
    case error::kInputPastEnd: return "the file ends too early (error 62)";
    case error::kDeviceUnavailable: return "the device is not available (error 68)";
    // Worded as a lock because ErrorForDosCode gives this number for sharing and lock violations.
    case error::kPermissionDenied: return "locked by another process (error 70)";
    case error::kPathFileAccess: return "access denied (error 75)";
    case error::kPathNotFound: return "path not found (error 76)";
    // A number without words of its own still reaches the sysop: 99 gives "error 99".
    default: return "error " + std::to_string(error_number);
  }
}

}  // namespace vinta::session
