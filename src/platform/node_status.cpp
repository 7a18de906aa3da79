/*
 * Turns a node's status into name=value text and back, and keeps it in a file. WriteStatusFile and
 * ReadStatusFile wrap StatusText and ParseStatus, so a field added to one of those two needs its
 * counterpart in the other. MinutesLeft works out the remaining time at reading, from the seconds
 * left and the moment they were written.
 */
#include "platform/node_status.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "platform/run_file.h"

namespace vinta::platform {

long NodeStatus::MinutesLeft(long now) const {
  // In floating point, and bounded: the numbers come from a file and may be anything.
  constexpr double kMostMinutes = 1e15;
  // Time since the writing counts only while the clock runs: 300 seconds left, written at 1000 and
  // read at 1100, leave 200.
  double left = static_cast<double>(seconds_left) -
                (clock_running ? static_cast<double>(now) - static_cast<double>(written_at) : 0.0);
  // A started minute counts whole: 200 seconds give 4, 59 give 1, 60 give 2 and -1 gives 0. The
  // clamp comes before the cast because converting a double that does not fit in a long is
  // undefined.
  return static_cast<long>(std::clamp(std::floor(left / 60.0) + 1, -kMostMinutes, kMostMinutes));
}

std::string StatusText(const NodeStatus& status) {
  std::ostringstream text;
  text << "node=" << status.node << "\ncaller=" << status.caller << "\nline=" << status.line
       << "\nstarted=" << status.started << "\nwhere=" << status.where << "\naddress=" << status.address
       << "\nseconds_left=" << status.seconds_left << "\nclock_running=" << (status.clock_running ? 1 : 0)
       << "\nwritten_at=" << status.written_at << "\npid=" << status.pid << "\n";
  return text.str();
}

NodeStatus ParseStatus(const std::string& text) {
  NodeStatus status;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Splits at the first '=', so a value may contain more of them.
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string name = line.substr(0, equals);
    std::string value = line.substr(equals + 1);
    // Computed for every line but used only by the numeric fields; text that is no number gives 0,
    // and one too large stops at the limit of long.
    long number = std::strtol(value.c_str(), nullptr, 10);
    if (name == "node")
      status.node = value;
    else if (name == "caller")
      status.caller = value;
    else if (name == "line")
      status.line = value;
    else if (name == "started")
      status.started = value;
    else if (name == "where")
      status.where = value;
    else if (name == "address")
      status.address = value;
    else if (name == "seconds_left")
      status.seconds_left = number;
    else if (name == "clock_running")
      status.clock_running = number != 0;
    else if (name == "written_at")
      status.written_at = number;
    else if (name == "pid")
      status.pid = number;
  }
  return status;
}

std::string WriteStatusFile(const std::string& path, const NodeStatus& status) {
  // The temporary file lies in the same directory, hence on the same file system, as rename needs
  // to replace the target in one step.
  std::string temporary = path + ".new";
  RunFile opened = OpenRunFile(temporary, O_WRONLY | O_CREAT | O_TRUNC);
  if (!opened.file.valid()) return opened.problem;
  // Close is checked too, so a file that failed to close never replaces the good one.
  if (!opened.file.WriteAll(StatusText(status)) || !opened.file.Close()) return temporary + ": " + std::strerror(errno);
  if (rename(temporary.c_str(), path.c_str()) != 0) return path + ": " + std::strerror(errno);
  return "";
}

StatusFile ReadStatusFile(const std::string& path) {
  RunFileText read = ReadRunFile(path);
  if (read.missing) return {};
  if (!read.problem.empty()) return {std::nullopt, read.problem};
  return {ParseStatus(read.text), ""};
}

long EpochSeconds() { return static_cast<long>(std::time(nullptr)); }

}  // namespace vinta::platform
