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
void AppendLine(Door& door, const std::string& line, Site site) {
  door.CloseWorkFile();
  AppendLocked(door.equipment.files, "VINTA.LOG", line + CR + LF, site);
}

}  // namespace

std::string NameField(const DoorSession& session) {
  std::string field = session.CallerFirstName + " " + session.CallerLastName;
  field.resize(kNameFieldWidth, ' ');
  return field;
}

std::string TimeStamp(platform::Clock& clock) {
  return " (" + clock.DateText() + ") (" + clock.TimeText().substr(0, 5) + ")";
}

void LogEvent(Door& door, const std::string& event, Site site) {
  AppendLine(door, machine::Cp437Text(NameField(door.session) + event + TimeStamp(door.equipment.clock)), site);
}

void LogFailure(Door& door, std::int16_t error_number, Site site, bool show_locally) {
  std::string line = machine::Cp437Text(NameField(door.session) + " Error" + NumberText(error_number) + " /" +
                                        NumberText(SiteNumberOf(site)) + TimeStamp(door.equipment.clock) +
                                        (door.session.NoSerial ? " 1" : " 0"));
  if (show_locally) door.equipment.console.Write(line + CR + LF);
  AppendLine(door, line, Site::kExit);
}

}  // namespace vinta::session
