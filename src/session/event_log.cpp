/*
 * Builds the lines of the log and appends them. LogEvent and LogFailure both start with the
 * caller's name field, add their own text and the time stamp, and pass the result to AppendLine.
 * An EventLog holds references into the Door it was made from, so it must not outlive that Door.
 */
#include "session/event_log.h"

#include "machine/console.h"
#include "machine/control_bytes.h"
#include "platform/clock.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"
#include "session/text_file.h"

namespace vinta::session {
namespace {

constexpr std::size_t kNameFieldWidth = 32;

// A line of the log is the sysop's to read: it is written with its control bytes
// made visible (machine::Cp437Text), whoever supplied the texts in it.
void AppendLine(const EventLog& log, const std::string& line, Site site) {
  log.display_channel.reset();
  // The line end is added after the callers have converted the control bytes, so it stays a real
  // CR and LF.
  AppendLocked(log.files, "VINTA.LOG", line + CR + LF, site);
}

}  // namespace

std::string NameField(const DoorSession& session) {
  std::string field = session.CallerFirstName + " " + session.CallerLastName;
  // A name of 7 characters gets 25 blanks.
  field.resize(kNameFieldWidth, ' ');
  return field;
}

std::string TimeStamp(platform::Clock& clock) {
  return " (" + clock.DateText() + ") (" + clock.TimeText().substr(0, 5) + ")";
}

EventLog EventLogOf(Door& door) {
  Equipment& equipment = door.equipment;
  return {equipment.files, equipment.clock, equipment.console, door.session, door.work_file};
}

void LogEvent(const EventLog& log, const std::string& event, Site site) {
  AppendLine(log, machine::Cp437Text(NameField(log.session) + event + TimeStamp(log.clock)), site);
}

void LogFailure(const EventLog& log, std::int16_t error_number, Site site, bool show_locally) {
  std::string line =
      machine::Cp437Text(NameField(log.session) + " Error" + NumberText(error_number) + " /" +
                         NumberText(SiteNumberOf(site)) + TimeStamp(log.clock) + (log.session.NoSerial ? " 1" : " 0"));
  if (show_locally) log.console.Write(line + CR + LF);
  // kExit is the site of this append; the site of the logged failure is already in the text.
  AppendLine(log, line, Site::kExit);
}

}  // namespace vinta::session
