#include "maintenance/node_list.h"

#include <iomanip>
#include <sstream>

#include "machine/control_bytes.h"

namespace vinta::maintenance {
namespace {

// Every text of the list comes from the status files and the file names of the run
// directory, that is from drop files and callers: none may act on the sysop's terminal.
std::string Shown(const std::string& text) { return machine::TerminalText(text); }

// The place's column, before the caller's address: "advertisements" and a space.
constexpr int kWhereWidth = 16;

}  // namespace

std::string NodeListHeading() {
  std::ostringstream line;
  line << std::left << std::setw(6) << "Node" << std::setw(26) << "Caller" << std::setw(22) << "Line" << std::setw(9)
       << "Started" << std::right << std::setw(5) << "Left"
       << "  Where           From\n";
  return line.str();
}

std::string NodeListLine(const std::string& node, const platform::StatusFile& file, long now) {
  std::ostringstream line;
  line << std::left << std::setw(6) << Shown(node);
  if (!file.problem.empty()) {
    line << "(unreadable: " << Shown(file.problem) << ")\n";
  } else if (!file.status) {
    line << "(starting)\n";
  } else {
    const platform::NodeStatus& status = *file.status;
    line << std::setw(26) << Shown(status.caller) << std::setw(22) << Shown(status.line) << std::setw(9)
         << Shown(status.started) << std::right << std::setw(5) << status.MinutesLeft(now) << "  ";
    if (status.address.empty()) {
      line << Shown(status.where);
    } else {
      line << std::left << std::setw(kWhereWidth) << Shown(status.where) << Shown(status.address);
    }
    line << "\n";
  }
  return line.str();
}

std::string NoNodeRunningText(const std::string& directory) {
  return "No node is running (" + Shown(directory) + ").\n";
}

}  // namespace vinta::maintenance
