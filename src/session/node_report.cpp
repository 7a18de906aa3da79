#include "session/node_report.h"

#include "platform/node_status.h"
#include "session/caller_io.h"

namespace vinta::session {
namespace {

// The ends that their place alone tells.
void NoteEndingOf(std::string& ending, Place place) {
  if (place == Place::kShowEpilogue) NoteEnding(ending, "the caller quit");
  if (place == Place::kCarrierLost) NoteEnding(ending, "the caller's carrier was lost");
  if (place == Place::kNoCarrierExit) NoteEnding(ending, "there was no carrier");
}

void Publish(Door& door, const std::string& where, bool clock_running) {
  Equipment& equipment = door.equipment;
  if (!equipment.publish_status || door.session.LocalRun) return;
  const DoorSession& session = door.session;
  platform::NodeStatus status;
  status.node = session.NodeId;
  status.caller = session.CallerFirstName + " " + session.CallerLastName;
  status.started = session.budget.StartClock;
  status.where = where;
  status.seconds_left = static_cast<long>(session.budget.EndSecond - WholeSecondsNow(ClockOf(door)));
  status.clock_running = clock_running;
  equipment.publish_status(status, session.NoSerial ? 0 : session.PortNumber);
}

}  // namespace

void ReportPlace(Door& door, Place place, const std::string& where) {
  NoteEndingOf(door.ending, place);
  if (where == door.whereabouts) return;
  door.whereabouts = where;
  Publish(door, where, true);
}

void ReportChat(Door& door, bool chatting) { Publish(door, chatting ? "chat" : door.whereabouts, !chatting); }

void NoteEnding(std::string& ending, const std::string& how) {
  if (ending.empty()) ending = how;
}

void ReportEnd(Door& door) {
  if (!door.equipment.publish_end || door.session.LocalRun) return;
  door.equipment.publish_end(door.ending.empty() ? "the door returned the caller to the board" : door.ending);
}

}  // namespace vinta::session
