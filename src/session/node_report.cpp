/*
 * Sends word of a session to the equipment's publishing hooks: its place, its time left and at
 * last its ending. ReportPlace remembers the last text shown, which ReportChat falls back on, and
 * collects the ending that ReportEnd hands over. A local run, or a hook that is unset, publishes
 * nothing.
 */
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

void Publish(const NodeReporter& reporter, const std::string& where, bool clock_running) {
  const DoorSession& session = reporter.session;
  if (!reporter.equipment.publish_status || session.LocalRun) return;
  platform::NodeStatus status;
  status.node = session.NodeId;
  status.caller = session.CallerFirstName + " " + session.CallerLastName;
  status.started = session.budget.StartClock;
  status.where = where;
  status.seconds_left = static_cast<long>(session.budget.EndSecond - WholeSecondsNow(reporter.clock));
  status.clock_running = clock_running;
  reporter.equipment.publish_status(status, session.NoSerial ? 0 : session.PortNumber);
}

}  // namespace

NodeReporter ReporterOf(Door& door) { return {door.equipment, door.session, ClockOf(door), door.node_report}; }

void ReportPlace(const NodeReporter& reporter, Place place, const std::string& where) {
  NodeReport& report = reporter.report;
  // The ending is noted before the early return, so it counts even when the text for the new place
  // is the one already shown.
  NoteEndingOf(report.ending, place);
  if (where == report.whereabouts) return;
  report.whereabouts = where;
  Publish(reporter, where, true);
}

void ReportChat(const NodeReporter& reporter, bool chatting) {
  // The stored whereabouts stay as they were during chat, so its end can show the old place again.
  Publish(reporter, chatting ? "chat" : reporter.report.whereabouts, !chatting);
}

void NoteEnding(std::string& ending, const std::string& how) {
  // The first cause stands: after "the caller quit", a lost carrier changes nothing.
  if (ending.empty()) ending = how;
}

void ReportEnd(const NodeReporter& reporter) {
  const std::string& ending = reporter.report.ending;
  if (!reporter.equipment.publish_end || reporter.session.LocalRun) return;
  reporter.equipment.publish_end(ending.empty() ? "the door returned the caller to the board" : ending);
}

}  // namespace vinta::session
