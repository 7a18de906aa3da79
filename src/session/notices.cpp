/*
 * Words the notices about files, switched-off features and fatal trouble. The file notices speak
 * twice: a coloured line to the caller, then the details on the sysop's channel. MissingFileNotice
 * and ReadErrorText return to the step that called them, whereas ReadErrorNotice leaves for the
 * main menu and RequireFeature, when it refuses, for the command prompt.
 */
#include "session/notices.h"

#include "machine/console.h"
#include "session/caller_io.h"
#include "session/local_colour.h"
#include "session/shared_texts.h"

namespace vinta::session {
namespace {

// The caller's line of a file he is to tell the sysop of, without its line end.
std::string FileNoticeLine(const Notices& notices, const std::string& trouble_words, const std::string& name) {
  // With the caller Ann, the sysop SYSOP and the file X.TXT this gives a line feed, then "Ann,
  // Missing file X.TXT - Please tell SYSOP".
  return LF + notices.session.CallerFirstName + ", " + trouble_words + " " + name + " - Please tell " +
         notices.config.SysopName;
}

void TellSysopOfReadError(const Notices& notices, const std::string& trouble) {
  TellSysopOfNotice(notices.sysop_channel, notices.session, "cannot read", trouble);
}

}  // namespace

// The result holds references to the door's own parts, so it must not outlive the door.
Notices NoticesOf(Door& door) {
  return Notices{.terminal = door.terminal,
                 .session = door.session,
                 .config = door.config,
                 .sysop_channel = door.equipment.tell_sysop,
                 .files = door.equipment.files,
                 .console = door.equipment.console};
}

void MissingFileNotice(const Notices& notices, const std::string& name, const std::string& reason) {
  notices.terminal.Say(kErrorColour, FileNoticeLine(notices, "Missing file", name) + LF);
  TellSysopOfNotice(notices.sysop_channel, notices.session, "missing file", FileTrouble(notices.files, name, reason));
}

void ReadErrorText(const Notices& notices, const std::string& name, const std::string& trouble) {
  notices.terminal.Say(kErrorColour, FileNoticeLine(notices, "Error reading", name) + LF);
  TellSysopOfReadError(notices, trouble);
}

void ReadErrorNotice(Door& door, const std::string& name, const std::string& trouble) {
  const Notices notices = NoticesOf(door);
  notices.terminal.Say(kErrorColour, FileNoticeLine(notices, "Error reading", name));
  TellSysopOfReadError(notices, trouble);
  notices.terminal.Send("");
  // The work file, the colour and the search-menu flag are settled before GoTo, which does not
  // come back here.
  door.CloseWorkFile();
  PlainLocalColour(notices.console);
  door.session.menu_return.InSearchMenu = false;
  GoTo(Place::kMainMenu);
}

void RequireFeature(const Notices& notices, std::int16_t enabled, const std::string& feature) {
  // Only exactly 1 lets the caller through; 0 and any other value, such as 2, count as switched
  // off.
  if (enabled == 1) return;
  notices.terminal.Say(kErrorColour,
                       LF + "The " + feature + " feature is not enabled on " + notices.config.BoardName + LF);
  GoTo(Place::kCommandPrompt);
}

void LocalModeHint(machine::Console& console) {
  console.SetColour(15, 0);
  console.Write(CR + LF + CR + LF + "Enter BBSVINTA /L to run in local mode.");
  PlainLocalColour(console);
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
