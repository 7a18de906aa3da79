#include "menus/command_menu.h"

#include <string_view>

#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"

namespace vinta::menus {
namespace {

using session::Door;
using session::GoTo;
using session::LF;
using session::Place;

constexpr std::string_view CommandKeys = "QHXVSCDAZ";

[[noreturn]] void ShowHelp(Door& door) {
  session::CallerIoState& io = door.io;
  if (!door.Exists(kHelpFile)) {
    session::MissingFileNotice(door, kHelpFile);
    GoTo(Place::kCommandPrompt);
  }
  session::ClearScreen(door);
  io.MoreAnswer.clear();
  session::TextFile& file = door.OpenWorkFile(kHelpFile, session::Site::kHelpFile);
  io.ListingMode = true;
  io.LineCount = 0;
  io.PagingOn = true;
  while (!file.AtEnd()) {
    session::Say(door, session::kMenuColour, file.ReadLine(session::Site::kHelpFile));
    if (io.MoreAnswer == "N") {
      io.ListingMode = false;
      io.MoreAnswer.clear();
      GoTo(Place::kMainMenu);
    }
  }
  io.ListingMode = false;
  session::UseColour(door, session::kPromptColour);
  if (!door.session.ExpertMode) session::PressEnter(door);
  GoTo(Place::kMainMenu);
}

[[noreturn]] void ToggleExpert(Door& door) {
  if (door.session.ExpertMode) {
    door.session.ExpertMode = false;
    ShowMenuScreen(door);
  } else {
    door.session.ExpertMode = true;
    // In cyan, as bright as the line before it was.
    session::Say(door, {session::kMenuColour.foreground, door.io.Bright}, LF + " - Expert Mode ON -" + LF);
  }
  GoTo(Place::kCommandPrompt);
}

[[noreturn]] void ToggleColour(Door& door) {
  session::DoorSession& state = door.session;
  if (state.ColourMode) {
    state.ColourMode = false;
    state.ResetSequence = session::NulReset;
    if (state.ExpertMode) session::Send(door, LF + " - Color Mode OFF -");
  } else {
    state.ColourMode = true;
    state.ResetSequence = session::AnsiReset;
    if (state.ExpertMode) session::Say(door, session::kNoticeColour, LF + " - Color Mode ON -");
  }
  ShowMenuScreen(door);
  GoTo(Place::kCommandPrompt);
}

// The position of the whole answer within CommandKeys (from 1), 0 when absent.
int CommandIndexOf(const std::string& answer) {
  if (answer.empty()) return 0;
  std::size_t at = CommandKeys.find(answer);
  return at == std::string_view::npos ? 0 : static_cast<int>(at + 1);
}

void ReadCommand(Door& door) {
  session::DoorSession& state = door.session;
  state.budget.MinutesLeftText = session::NumberText(session::MinutesLeft(session::ClockOf(door)));
  state.menu_return.SkipPause = false;
  door.io.PagingOn = false;
  door.io.LineCount = 0;
  door.io.MoreAnswer.clear();
  session::Prompt(door, session::kMenuColour,
                  "(" + state.CallerFirstName + "," + state.budget.MinutesLeftText + " min left) Enter " +
                      session::ProgramName + " Command? ");
  session::GetLine(door);
}

}  // namespace

void CommandPrompt(Door& door, session::PlaceEntry) {
  for (;;) {
    ReadCommand(door);
    switch (CommandIndexOf(door.io.InText)) {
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
    session::Send(door, "");
  }
}

void MainMenu(Door& door, session::PlaceEntry) {
  if (!door.session.ExpertMode) ShowMenuScreen(door);
  door.session.menu_return.KeepScreen = false;
  GoTo(Place::kCommandPrompt);
}

void ShowMenuScreen(Door& door) {
  session::CallerIoState& io = door.io;
  if (door.session.ExpertMode) {
    session::Send(door, " ");
    return;
  }
  if (!door.session.menu_return.KeepScreen) session::ClearScreen(door);
  io.PagingOn = false;
  io.LineCount = 0;
  if (door.session.ColourMode && door.Exists("VINTAC.MEN")) {
    door.OpenWorkFile("VINTAC.MEN", session::Site::kMenuFile);
    session::ShowFile(door);
    door.CloseWorkFile();
    return;
  }
  if (!door.Exists("VINTA.MEN")) {
    session::MissingFileNotice(door, "VINTA.MEN");
    GoTo(Place::kLeaveDoor);
  }
  session::TextFile& file = door.OpenWorkFile("VINTA.MEN", session::Site::kMenuFile);
  while (!file.AtEnd()) {
    session::Send(door, file.ReadLine(session::Site::kMenuFile));
  }
  door.CloseWorkFile();
}

}  // namespace vinta::menus
