// What the sysop learns of a session that he does not sit at: where the caller is
// for the list of nodes, and how the session ended for his watchers.
#pragma once

#include <string>

#include "session/door.h"
#include "session/jump.h"

namespace vinta::session {

// The session goes on at place, where the list of nodes is to show the caller
// (the session loop's table says what each place is).
void ReportPlace(Door& door, Place place, const std::string& where);
// The sysop's chat begins or ends; its time is not charged.
void ReportChat(Door& door, bool chatting);
// Notes how the session ends in ending (Door::ending), unless an earlier step already decided it.
void NoteEnding(std::string& ending, const std::string& how);
// The session is over: the watchers hear how it ended.
void ReportEnd(Door& door);

}  // namespace vinta::session
