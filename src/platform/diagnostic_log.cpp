/*
 * Records a diagnostic line in both the system log and an error file. Record passes the text
 * through TerminalText, adds the caller's address if there is one, and has AppendLocked open the
 * file, lock it, write the line with its time and close it again. A failure with the file comes
 * back as text that begins with the path; an empty string means the line was written.
 */
#include "platform/diagnostic_log.h"

#include <fcntl.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "machine/control_bytes.h"
#include "platform/descriptor.h"
#include "platform/file_refusal.h"

namespace vinta::platform {
namespace {

// YYYY-MM-DD HH:MM:SS, local time.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = {};
  if (localtime_r(&now, &local) == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0)
    return "?";
  return text;
}

// Never through a symbolic link, never waiting on a FIFO that stands in its place,
// and as the board's owner when root acts as one. Not valid when refused, with the reason.
Descriptor OpenToAppend(const std::string& path, const BoardOwner& owner, std::string& reason) {
  // Stays in scope to the end of the function, so both the open, which may create the file, and
  // the ownership check run under it.
  const ActingAsOwner acting(owner);
  if (!acting.taken()) {
    reason = OwnerIdentityRefused().message();
    return Descriptor();
  }
  Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0640));
  if (!file.valid()) {
    reason = std::strerror(errno);
  } else if (const std::error_code refusal = OwnershipRefusal(file.get(), owner)) {
    reason = refusal.message();
    return Descriptor();
  }
  return file;
}

std::string AppendLocked(const std::string& path, const BoardOwner& owner, const std::string& line) {
  std::string reason;
  Descriptor file = OpenToAppend(path, owner, reason);
  if (!file.valid()) return path + ": " + reason;
  struct flock whole {};
  // Start and length are 0 from the braces, and a length of 0 reaches to the end of the file
  // however far it grows.
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // This kind of lock belongs to the open file and not to the process, so two threads that each
  // opened it also wait for one another.
  if (fcntl(file.get(), F_OFD_SETLKW, &whole) != 0) return path + ": " + std::strerror(errno);
  // Closed here and not left to the destructor, which could not report a lost write.
  if (!file.WriteAll(line) || !file.Close()) return path + ": " + std::strerror(errno);
  return "";
}

}  // namespace

SystemLog ProcessSystemLog() {
  return [](const std::string& line) {
    // openlog keeps the pointer it is given, so the name must outlive the call, as a literal does.
    openlog("bbsvinta", LOG_PID, LOG_USER);
    // Passed as an argument, so that a % in the line is not read as a format.
    syslog(LOG_WARNING, "%s", line.c_str());
  };
}

DiagnosticLog::DiagnosticLog(std::string error_file, SystemLog system_log, BoardOwner owner)
    : error_file_(std::move(error_file)), system_log_(std::move(system_log)), owner_(std::move(owner)) {}

std::string DiagnosticLog::Record(const std::string& line, const std::string& caller_address) {
  std::string text = machine::TerminalText(line);
  if (!caller_address.empty()) text += " (caller " + machine::TerminalText(caller_address) + ")";
  // Comes before the file, so the system log has the line even when the file cannot be opened.
  system_log_(text);
  return AppendLocked(error_file_, owner_, Now() + " " + text + "\n");
}

}  // namespace vinta::platform
