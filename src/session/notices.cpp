#include "session/notices.h"

#include "machine/console.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"

namespace vinta::session {

void MissingFileNotice(Door& door, const std::string& name, const std::string& reason) {
  door.terminal.Say(kErrorColour, LF + door.session.CallerFirstName + ", Missing file " + name + " - Please tell " +
                                      door.config.SysopName + LF);
  TellSysopOfNotice(door.equipment.tell_sysop, door.session, "missing file",
                    FileTrouble(door.equipment.files, name, reason));
}

void ReadErrorText(Door& door, const std::string& name, const std::string& trouble) {
  door.terminal.Say(kErrorColour, LF + door.session.CallerFirstName + ", Error reading " + name + " - Please tell " +
                                      door.config.SysopName + LF);
  TellSysopOfNotice(door.equipment.tell_sysop, door.session, "cannot read", trouble);
}

void ReadErrorNotice(Door& door, const std::string& name, const std::string& trouble) {
  door.terminal.Say(kErrorColour, LF + door.session.CallerFirstName + ", Error reading " + name + " - Please tell " +
                                      door.config.SysopName);
  TellSysopOfNotice(door.equipment.tell_sysop, door.session, "cannot read", trouble);
  door.terminal.Send("");
  door.CloseWorkFile();
  PlainLocalColour(door.equipment.console);
  door.session.menu_return.InSearchMenu = false;
  GoTo(Place::kMainMenu);
}

void RequireFeature(Door& door, std::int16_t enabled, const std::string& feature) {
  if (enabled == 1) return;
  door.terminal.Say(kErrorColour, LF + "The " + feature + " feature is not enabled on " + door.config.BoardName + LF);
  GoTo(Place::kCommandPrompt);
}

void LocalModeHint(machine::Console& console) {
  console.SetColour(15, 0);
  console.Write(CR + LF + CR + LF + "Enter BBSVINTA /L to run in local mode.");
  console.SetColour(7, 0);
}

void FatalNotice(Door& door, const std::string& text) {
  machine::Console& console = door.equipment.console;
  console.ClearWindow();
  console.Locate(12, 1);
  console.Write("\a" + text);
  // The sysop's terminal shows the screen only when asked to: the notice must be
  // there during its pause, not only after it.
  if (door.equipment.show_local) door.equipment.show_local();
  PauseSeconds(door, 2);
}

}  // namespace vinta::session
