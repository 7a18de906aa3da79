// Where the sysop finds what a door had to say, whatever the deployment made of its
// standard error (the caller's socket under inetd, a pty that the board throws away):
// the system log, under the name bbsvinta, and the board's error file, a line each.
#pragma once

#include <functional>
#include <string>

#include "platform/board_owner.h"

namespace vinta::platform {

// Takes one line for the system log.
using SystemLog = std::function<void(const std::string& line)>;

// The system log of this process: syslog, ident "bbsvinta", with the process id.
SystemLog ProcessSystemLog();

class DiagnosticLog {
 public:
  // error_file: appended to, made when the first line comes (mode 0640), as the
  // board's owner when root acts as one (and then refused when it is another's).
  DiagnosticLog(std::string error_file, SystemLog system_log, BoardOwner owner);

  // Records the line with the caller's address (when known) after it: in the system
  // log, and in the error file with the date and time before it, appended in one
  // write under an exclusive lock. Control bytes are replaced. "" when the file took
  // it, else why not.
  std::string Record(const std::string& line, const std::string& caller_address);

 private:
  std::string error_file_;
  SystemLog system_log_;
  BoardOwner owner_;
};

}  // namespace vinta::platform
