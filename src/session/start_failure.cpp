/*
 * Reports a failed start to the sysop twice, on the sysop's channel and in the log, and words the
 * reasons for it. TellSysopWhy sends the channel line first, so the reason is out even when the
 * log then fails. File descriptions and error meanings are built as plain text, which other steps
 * can put into their own messages.
 */
#include "session/start_failure.h"

#include "platform/file_diagnosis.h"
#include "session/event_log.h"
#include "session/jump.h"

namespace vinta::session {
namespace {

const std::string kLogName = "VINTA.LOG";

std::string Described(Door& door, const std::string& dos_name, platform::FileUse use) {
  return dos_name + " (" + platform::DescribeFile(door.machine.files, dos_name, use) + ")";
}

void Tell(Door& door, const std::string& text) {
  // The channel is optional; when none is set the message is dropped.
  if (door.machine.tell_sysop) door.machine.tell_sysop("node " + door.session.NodeId + ": " + text);
}

}  // namespace

void TellSysopWhy(Door& door, const std::string& why, std::int16_t error_number, Site site) {
  if (door.session.LocalRun) return;
  Tell(door, why);
  // A log that cannot be written must not replace the trouble being reported, so a Failure stops
  // here and becomes a second line on the channel. That line describes the log for appending, the
  // use that failed, and adds the meaning of the error.
  try {
    LogFailure(door, error_number, site, false);
  } catch (const Failure& failure) {
    Tell(door, "cannot write " + Described(door, kLogName, platform::FileUse::kAppend) + ": " +
                   ErrorMeaning(failure.ErrorNumber));
  }
}

std::string FileTrouble(Door& door, const std::string& dos_name) {
  return Described(door, dos_name, platform::FileUse::kRead);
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
    case error::kInputPastEnd: return "the file ends too early (error 62)";
    case error::kDeviceUnavailable: return "the device is not available (error 68)";
    case error::kPermissionDenied: return "locked by another process (error 70)";
    case error::kPathFileAccess: return "access denied (error 75)";
    case error::kPathNotFound: return "path not found (error 76)";
    // A number without wording of its own is still shown: 61 gives "error 61".
    default: return "error " + std::to_string(error_number);
  }
}

}  // namespace vinta::session
