// What the sysop learns of a session that he does not sit at: where the caller is
// for the list of nodes, and how the session ended for his watchers.
#pragma once

#include <string>

#include "session/door.h"
#include "session/jump.h"
#include "session/session_clock.h"

namespace vinta::session {

// What the node's report is made from: the equipment's hooks that publish it, the
// session it tells of with its clock, and what it told last.
struct NodeReporter {
  const Equipment& equipment;
  const DoorSession& session;
  SessionClock clock;
  NodeReport& report;
};

// The reporter of one session's node.
NodeReporter ReporterOf(Door& door);

// The session goes on at place, where the list of nodes is to show the caller
// (the session loop's table says what each place is).
void ReportPlace(const NodeReporter& reporter, Place place, const std::string& where);
// The sysop's chat begins or ends; its time is not charged.
void ReportChat(const NodeReporter& reporter, bool chatting);
// Notes how the session ends in ending (NodeReport::ending), unless an earlier step already decided it.
void NoteEnding(std::string& ending, const std::string& how);
// The session is over: the watchers hear how it ended.
void ReportEnd(const NodeReporter& reporter);

}  // namespace vinta::session
