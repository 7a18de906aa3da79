/*
 * Answers the failures of a download's own steps by the site where they arose:
 * DownloadFailureHandler finds the site's row in kRows, and the row's function does the rest. An
 * unreadable catalog or protocol file ends the step, as those handlers never return to the code
 * that failed. A transfer program that did not start is only logged and reported, and control goes
 * back.
 */
#include "features/download_failures.h"

#include <array>
#include <string>
#include <vector>

#include "features/protocol_menu.h"
#include "search/catalog_files.h"
#include "search/catalog_page.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/sysop_report.h"

namespace vinta::features {
namespace {

using session::Door;
using session::Failure;
using session::FailureRow;
using session::LF;
using session::Site;

[[noreturn]] void DownloadCatalogUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, search::kDownloadCatalog, session::FailureTrouble(door.equipment.files, failure));
}

[[noreturn]] void ProtocolsUnreadable(Door& door, const Failure& failure) {
  door.terminal.Say(session::kErrorColour,
                    LF + "Error Reading " + kProtocolFile + " - Please tell " + door.config.SysopName + LF);
  session::TellSysopOfNotice(door.equipment.tell_sysop, door.session, "cannot read",
                             session::FailureTrouble(door.equipment.files, failure));
  // GoTo does not return, so the relist offer has to be made before it.
  search::OfferRelist(door.session.catalog);
  session::GoTo(session::Place::kDownloadCatalogPrompt);
}

// The local screen already shows why; the session goes on, so only the sysop's
// channel is told.
void TransferProgramMissing(Door& door, const Failure& failure) {
  // The log is written first, but trouble with the log itself is held back until the sysop has
  // been told of the program, so that he reads the cause first.
  const std::vector<std::string> log_trouble = session::LogFailureOrTrouble(session::EventLogOf(door), failure, true);
  session::TellSysopLine(
      door.equipment.tell_sysop, door.session,
      "the transfer program did not start: " + session::FailureTrouble(door.equipment.files, failure));
  for (const std::string& line : log_trouble) session::TellSysopLine(door.equipment.tell_sysop, door.session, line);
}

constexpr std::array kRows = {
    FailureRow{Site::kDownloadLookup, DownloadCatalogUnreadable},
    FailureRow{Site::kProtocolMenu, ProtocolsUnreadable},
    FailureRow{Site::kProtocolLookup, ProtocolsUnreadable},
    FailureRow{Site::kTransferProgram, TransferProgramMissing},
};

}  // namespace

session::FailureHandler DownloadFailureHandler(Site site) { return session::HandlerOf(kRows, site); }

}  // namespace vinta::features
