/*
 * Ties a failure at the help file's site to the handler that tells the caller and returns him to
 * the prompt; the menu file's site has no row here.
 */
#include "menus/menu_failures.h"

#include <array>

#include "menus/command_menu.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/sysop_report.h"

namespace vinta::menus {
namespace {

using session::Door;
using session::Failure;

[[noreturn]] void HelpUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorText(session::NoticesOf(door), kHelpFile, session::FailureTrouble(door.equipment.files, failure));
  // The prompt leaves the error text on the screen, which the main menu might clear.
  session::GoTo(session::Place::kCommandPrompt);
}

constexpr std::array kRows = {session::FailureRow{session::Site::kHelpFile, HelpUnreadable}};

}  // namespace

session::FailureHandler MenuFailureHandler(session::Site site) { return session::HandlerOf(kRows, site); }

}  // namespace vinta::menus
