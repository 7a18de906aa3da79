#include "control/error_dispatch.h"

#include <array>

#include "features/caller_notices.h"
#include "features/protocol_menu.h"
#include "machine/console.h"
#include "menus/command_menu.h"
#include "search/catalog_files.h"
#include "search/catalog_page.h"
#include "search/header_lookup.h"
#include "search/list_read_error.h"
#include "session/board_types.h"
#include "session/caller_io.h"
#include "session/event_log.h"
#include "session/line_setup.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "session/status_line.h"
#include "session/sysop_report.h"

namespace vinta::control {
namespace {

using session::Door;
using session::Failure;
using session::GoTo;
using session::LF;
using session::Place;
using session::Site;
namespace error = session::error;

// What a row does with the failure. A row that returns hands the session back to
// the failed step, which gets over it.
using Action = void (*)(Door&, const Failure&);

struct SiteRow {
  Site site;
  Action action;
};

// A failure that ends the session: logged, shown locally, and told with its file
// and reason, the site named after what.
void TellSessionEnded(Door& door, const Failure& failure, const std::string& what, const std::string& after = "") {
  const std::string site = std::to_string(session::SiteNumberOf(failure.SiteNumber));
  session::TellSysop(door, what + " at site " + site + after, session::FailureTrouble(door, failure),
                     session::LogFailureOrTrouble(door, failure, true));
}

// The caller's line that asks him to tell the sysop of a file that cannot be read.
std::string PleaseTellSysopText(Door& door, const std::string& what) {
  return LF + door.session.CallerFirstName + ", Error reading " + what + " - Please tell " + door.config.SysopName + LF;
}

[[noreturn]] void LogAndEnd(Door& door, const Failure& failure) {
  TellSessionEnded(door, failure, "the session ended");
  GoTo(Place::kCloseAndEnd);
}

[[noreturn]] void Untrapped(Door& door, const Failure& failure) {
  TellSessionEnded(door, failure, "untrapped error", ", the session ended");
  machine::Console& console = door.equipment.console;
  console.ClearWindow();
  console.Locate(12, 1);
  console.Write("\aUntrapped error.... Exiting Door");
  session::PauseSeconds(door, 2);
  session::ClearStatusLine(door);
  GoTo(Place::kCloseAndEnd);
}

[[noreturn]] void PreludeUnreadable(Door& door, const Failure&) {
  door.session.menu_return.KeepScreen = true;
  GoTo(Place::kMainMenu);
}

[[noreturn]] void EpilogueUnreadable(Door&, const Failure&) { GoTo(Place::kLeaveDoor); }

[[noreturn]] void HelpUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorText(door, menus::kHelpFile, session::FailureTrouble(door, failure));
  GoTo(Place::kCommandPrompt);
}

[[noreturn]] void CompanionUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, "VINTA.SYM/VINTA.INF", session::FailureTrouble(door, failure));
}

void HeaderUnreadable(Door& door, const Failure&) {
  door.session.list.HeaderText = LF + search::kHeaderNotFound;
  door.CloseHeaderFile();
}

[[noreturn]] void AdCatalogUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, search::kAdCatalog, session::FailureTrouble(door, failure));
}

[[noreturn]] void AdUnreadable(Door& door, const Failure& failure) {
  session::Say(door, session::kErrorColour,
               LF + door.session.CallerFirstName + ", Error reading " + failure.FileName + " Please tell " +
                   door.config.SysopName + LF);
  session::TellSysopOfNotice(door, "cannot read", session::FailureTrouble(door, failure));
  GoTo(Place::kAdViewer);
}

// A page may be the lists' or the downloads': the notice names the catalog read.
[[noreturn]] void CatalogPageUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, failure.FileName, session::FailureTrouble(door, failure));
}

[[noreturn]] void ListCatalogUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, search::kListCatalog, session::FailureTrouble(door, failure));
}

[[noreturn]] void PlainListUnreadable(Door& door, const Failure& failure) {
  search::ListReadError(door, failure.FileName, session::FailureTrouble(door, failure));
}

[[noreturn]] void DownloadCatalogUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, search::kDownloadCatalog, session::FailureTrouble(door, failure));
}

[[noreturn]] void ProtocolsUnreadable(Door& door, const Failure& failure) {
  session::Say(door, session::kErrorColour,
               LF + "Error Reading " + features::kProtocolFile + " - Please tell " + door.config.SysopName + LF);
  session::TellSysopOfNotice(door, "cannot read", session::FailureTrouble(door, failure));
  search::OfferRelist(door);
  GoTo(Place::kDownloadCatalogPrompt);
}

// A locked log only loses the line of a download or a connection: the session goes on.
void LogLineOnlyLost(Door& door, const Failure& failure) { session::TellLostWrite(door, failure); }

// The local screen already shows why; the session goes on, so only the sysop's
// channel is told.
void TransferProgramMissing(Door& door, const Failure& failure) {
  const std::vector<std::string> log_trouble = session::LogFailureOrTrouble(door, failure, true);
  session::TellSysopLine(door, "the transfer program did not start: " + session::FailureTrouble(door, failure));
  for (const std::string& line : log_trouble) session::TellSysopLine(door, line);
}

[[noreturn]] void DatabaseCatalogUnreadable(Door& door, const Failure& failure) {
  session::ReadErrorNotice(door, search::kDatabaseCatalog, session::FailureTrouble(door, failure));
}

[[noreturn]] void DatabaseUnreadable(Door& door, const Failure& failure) {
  session::Say(door, session::kErrorColour, PleaseTellSysopText(door, failure.FileName));
  session::TellSysopOfNotice(door, "cannot read", session::FailureTrouble(door, failure));
  GoTo(Place::kListingListPrompt);
}

// Held by another node past the retries: the caller must know that his listing
// was not stored.
[[noreturn]] void ListingNotStored(Door& door, const Failure& failure) {
  session::TellLostWrite(door, failure);
  session::SayWrapped(door, session::kErrorColour,
                      LF + features::ListingNotSavedText(door.session.CallerFirstName) + LF);
  GoTo(Place::kListingMenu);
}

[[noreturn]] void ListingLogLost(Door& door, const Failure& failure) {
  session::TellLostWrite(door, failure);
  GoTo(Place::kListingMenu);
}

[[noreturn]] void ColourFileUnreadable(Door& door, const Failure&) {
  door.session.ColourMode = false;
  door.session.ResetSequence = session::NulReset;
  GoTo(Place::kBackToMenu);
}

[[noreturn]] void SetUpFailed(Door& door, const Failure& failure) {
  session::TellSysopWhy(door, "the session could not be set up", session::FailureTrouble(door, failure), failure);
  door.equipment.console.Write("Error Initializing Door");
  GoTo(Place::kReturnToBoard);
}

// Only appends to the log fail at the exit: the sysop keeps the line it lost.
[[noreturn]] void LogLineLost(Door& door, const Failure& failure) {
  session::TellLostWrite(door, failure);
  GoTo(Place::kCloseAndEnd);
}

// The caller still learns why he goes back at once.
[[noreturn]] void BusyScreenUnreadable(Door& door, const Failure& failure) {
  session::TellSysopWhy(door, "busy screen unreadable", session::FailureTrouble(door, failure), failure);
  session::ShowBusyNotice(door);
  GoTo(Place::kReturnToBoard);
}

[[noreturn]] void PortUnusable(Door& door, const Failure& failure) {
  session::TellSysopWhy(door, session::UnopenedLineText(door),
                        failure.Reason.empty() ? session::ErrorMeaning(failure.ErrorNumber) : failure.Reason, failure);
  door.equipment.console.Write("Error opening " + door.config.ComPort);
  GoTo(Place::kCloseAndEnd);
}

[[noreturn]] void DropFileFailure(Door& door, const Failure& failure, const std::string& notice) {
  session::TellSysopWhy(door, "drop file unreadable", session::FailureTrouble(door, failure), failure);
  session::FatalNotice(door, notice);
  session::LocalModeHint(door);
  GoTo(Place::kCloseAndEnd);
}

[[noreturn]] void DropFileUnreadable(Door& door, const Failure& failure) {
  DropFileFailure(door, failure, "Error reading " + failure.FileName);
}

// A board type whose file another process may hold names the lock.
[[noreturn]] void DropFileUnreadableOrLocked(Door& door, const Failure& failure) {
  if (failure.ErrorNumber == error::kPermissionDenied)
    DropFileFailure(door, failure, failure.FileName + " NODE " + door.session.NodeId + " locked by another process!");
  DropFileFailure(door, failure, "Error reading " + failure.FileName);
}

// The rows for the steps that fail in their own way; any other step takes the rows
// by error below.
constexpr std::array kSiteRows = {
    SiteRow{Site::kInitializing, SetUpFailed},
    SiteRow{Site::kPrelude, PreludeUnreadable},
    SiteRow{Site::kBusyScreen, BusyScreenUnreadable},
    SiteRow{Site::kEpilogue, EpilogueUnreadable},
    SiteRow{Site::kHelpFile, HelpUnreadable},
    SiteRow{Site::kCompanionFile, CompanionUnreadable},
    SiteRow{Site::kHeaderFile, HeaderUnreadable},
    SiteRow{Site::kAdCatalogPage, AdCatalogUnreadable},
    SiteRow{Site::kAdCatalogLookup, AdCatalogUnreadable},
    SiteRow{Site::kPlainAd, AdUnreadable},
    SiteRow{Site::kCatalogPage, CatalogPageUnreadable},
    SiteRow{Site::kCatalogLookup, ListCatalogUnreadable},
    SiteRow{Site::kPlainList, PlainListUnreadable},
    SiteRow{Site::kDownloadLookup, DownloadCatalogUnreadable},
    SiteRow{Site::kProtocolMenu, ProtocolsUnreadable},
    SiteRow{Site::kProtocolLookup, ProtocolsUnreadable},
    SiteRow{Site::kDownloadLog, LogLineOnlyLost},
    SiteRow{Site::kTransferProgram, TransferProgramMissing},
    SiteRow{Site::kConnectLog, LogLineOnlyLost},
    SiteRow{Site::kDatabaseCatalogPage, DatabaseCatalogUnreadable},
    SiteRow{Site::kDatabaseCatalogLookup, DatabaseCatalogUnreadable},
    SiteRow{Site::kDatabaseReview, DatabaseUnreadable},
    SiteRow{Site::kListingAppend, ListingNotStored},
    SiteRow{Site::kListingLog, ListingLogLost},
    SiteRow{Site::kCallerInput, LogAndEnd},
    SiteRow{Site::kColourFile, ColourFileUnreadable},
    SiteRow{Site::kExit, LogLineLost},
    SiteRow{Site::kPort, PortUnusable},
};

// The drop files' rows come from their board types, so that no type lacks one.
Action SiteAction(Site site) {
  for (const SiteRow& row : kSiteRows)
    if (row.site == site) return row.action;
  for (const session::BoardType& type : session::BoardTypes())
    if (type.site == site) return type.tells_lock ? DropFileUnreadableOrLocked : DropFileUnreadable;
  return nullptr;
}

bool IsDeviceFailure(std::int16_t error_number) {
  return error_number == error::kDeviceIo || error_number == error::kDeviceTimeout ||
         error_number == error::kDeviceFault;
}

bool IsComputationFailure(std::int16_t error_number) {
  return error_number == error::kIllegalFunctionCall || error_number == error::kOverflow;
}

}  // namespace

void ErrorDispatch(Door& door, const Failure& failure) {
  // Before the session exists there is no command prompt to go back to: a device
  // failure while the drop file is read takes the row of its step.
  if (IsDeviceFailure(failure.ErrorNumber) && door.session.Started) {
    session::PauseSeconds(door, 1);
    GoTo(Place::kCommandPrompt);
  }
  if (Action action = SiteAction(failure.SiteNumber)) return action(door, failure);
  if (IsComputationFailure(failure.ErrorNumber)) LogAndEnd(door, failure);
  Untrapped(door, failure);
}

}  // namespace vinta::control
