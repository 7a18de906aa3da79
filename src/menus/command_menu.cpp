/*
 * Reads the caller's one-letter commands and carries them out, either here (help, the expert and
 * colour toggles) or by sending him to another place of the door. Each recognised command ends in
 * GoTo, which does not return, so the caller comes back to the prompt by entering a place again,
 * not by a return from the call. The expert, colour and menu_return settings live in the session,
 * and ShowMenuScreen reads them to choose what it draws, so a change must be stored before it is
 * called.
 */
#include "menus/command_menu.h"

#include <string_view>

#include "session/caller_io.h"
#include "session/notices.h"
#include "session/pager.h"
#include "session/session_clock.h"
#include "session/shared_texts.h"

namespace vinta::menus {
namespace {

using session::Door;
using session::GoTo;
using session::LF;
using session::Place;

// A letter's position, counted from 1, is its case label in CommandPrompt: Q is 1, H is 2, A is 8.
// Moving or inserting a letter shifts the labels of those after it.
constexpr std::string_view CommandKeys = "QHXVSCDAZ";

[[noreturn]] void ShowHelp(Door& door) {
  if (!door.Exists(kHelpFile)) {
    session::MissingFileNotice(session::NoticesOf(door), kHelpFile);
    // Goes to the prompt because the main menu may clear the screen, and the notice with it.
    GoTo(Place::kCommandPrompt);
  }
  door.terminal.ClearScreen();
  session::TextFile& file = door.OpenWorkFile(kHelpFile, session::Site::kHelpFile);
  {
    session::Pager pager(door.terminal, session::PageKind::kListing);
    while (!file.AtEnd()) {
      door.terminal.Say(session::kMenuColour, file.ReadLine(session::Site::kHelpFile));
      if (pager.Stopped()) GoTo(Place::kMainMenu);
    }
  }
  door.terminal.UseColour(session::kPromptColour);
  // Outside expert mode the main menu may clear the screen at once, so the caller is given time to
  // read the last lines.
  if (!door.session.ExpertMode) door.terminal.PressEnter();
  GoTo(Place::kMainMenu);
}

[[noreturn]] void ToggleExpert(Door& door) {
  if (door.session.ExpertMode) {
    // Must come before ShowMenuScreen, which draws only a blank line while expert mode is on.
    door.session.ExpertMode = false;
    ShowMenuScreen(door);
  } else {
    door.session.ExpertMode = true;
    // In cyan, as bright as the line before it was.
    door.terminal.Say({session::kMenuColour.foreground, door.terminal.NextColour().bright},
                      LF + " - Expert Mode ON -" + LF);
  }
  GoTo(Place::kCommandPrompt);
}

[[noreturn]] void ToggleColour(Door& door) {
  session::DoorSession& state = door.session;
  if (state.ColourMode) {
    state.ColourMode = false;
    state.ResetSequence = session::NulReset;
    // Only an expert gets a notice; for others the menu drawn below shows the change, since
    // ColourMode also picks the menu file.
    if (state.ExpertMode) door.terminal.Send(LF + " - Color Mode OFF -");
  } else {
    state.ColourMode = true;
    state.ResetSequence = session::AnsiReset;
    if (state.ExpertMode) door.terminal.Say(session::kNoticeColour, LF + " - Color Mode ON -");
  }
  ShowMenuScreen(door);
  GoTo(Place::kCommandPrompt);
}

// The position of the whole answer within CommandKeys (from 1), 0 when absent.
int CommandIndexOf(const std::string& answer) {
  // An empty string is found at position 0, so without this test a bare Enter would return 1 and
  // run Q.
  if (answer.empty()) return 0;
  std::size_t at = CommandKeys.find(answer);
  return at == std::string_view::npos ? 0 : static_cast<int>(at + 1);
}

// The command the caller types at the prompt, which shows his minutes left.
std::string ReadCommand(session::CallerTerminal& terminal, session::DoorSession& state,
                        const session::SessionClock& time) {
  // Worked out afresh at each prompt, so the minutes shown are current even after an unknown
  // command.
  state.budget.MinutesLeftText = session::NumberText(session::MinutesLeft(time));
  state.menu_return.SkipPause = false;
  terminal.Prompt(session::kMenuColour, "(" + state.CallerFirstName + "," + state.budget.MinutesLeftText +
                                            " min left) Enter " + session::ProgramName + " Command? ");
  return terminal.Ask();
}

}  // namespace

void CommandPrompt(Door& door, session::PlaceEntry) {
  for (;;) {
    // The cases need no break, as none of their calls returns; only an unknown answer reaches the
    // end of the loop and is asked again.
    switch (CommandIndexOf(ReadCommand(door.terminal, door.session, session::ClockOf(door)))) {
      case 1: GoTo(Place::kShowEpilogue);
      case 2: ShowHelp(door);
      case 3: ToggleExpert(door);
      case 4: GoTo(Place::kAdViewer);
      case 5: GoTo(Place::kListChooser);
      case 6: ToggleColour(door);
      case 7: GoTo(Place::kDownloadCommand);
      case 8: GoTo(Place::kAddListing);
      default: break;
    }
    door.terminal.Send("");
  }
}

void MainMenu(Door& door, session::PlaceEntry) {
  if (!door.session.ExpertMode) ShowMenuScreen(door);
  // Cleared after ShowMenuScreen has read it, so a request to keep the screen holds for one
  // showing.
  door.session.menu_return.KeepScreen = false;
  GoTo(Place::kCommandPrompt);
}

void ShowMenuScreen(Door& door) {
  if (door.session.ExpertMode) {
    door.terminal.Send(" ");
    return;
  }
  if (!door.session.menu_return.KeepScreen) door.terminal.ClearScreen();
  // The colour menu is optional: without it the caller gets VINTA.MEN.
  if (door.session.ColourMode && door.Exists("VINTAC.MEN")) {
    door.OpenWorkFile("VINTAC.MEN", session::Site::kMenuFile);
    session::ShowFile(door);
    door.CloseWorkFile();
    return;
  }
  if (!door.Exists("VINTA.MEN")) {
    session::MissingFileNotice(session::NoticesOf(door), "VINTA.MEN");
    // VINTA.MEN is the last choice, so without it the caller leaves the door and this call does
    // not return.
    GoTo(Place::kLeaveDoor);
  }
  session::TextFile& file = door.OpenWorkFile("VINTA.MEN", session::Site::kMenuFile);
  while (!file.AtEnd()) {
    door.terminal.Send(file.ReadLine(session::Site::kMenuFile));
  }
  door.CloseWorkFile();
}

}  // namespace vinta::menus
