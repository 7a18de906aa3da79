/*
 * Turns a failure into a notice, a log line and the next place, mostly by the number of the site
 * that failed. ErrorDispatch asks in a fixed order: device failures of a started session, the rows
 * of the features, the rows of start and exit, then the error number, and last the untrapped
 * notice. A row usually ends in GoTo, which throws, so what follows it does not run. The few
 * feature rows that return true let ErrorDispatch return to its caller.
 */
#include "door/error_dispatch.h"

#include "machine/console.h"
#include "search/catalog_page.h"
#include "search/header_lookup.h"
#include "search/list_read_error.h"
#include "session/caller_io.h"
#include "session/event_log.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/start_failure.h"
#include "session/status_line.h"
#include "sys/file_helpers.h"

namespace vinta::door {
namespace {

using session::Door;
using session::Failure;
using session::GoTo;
using session::LF;
using session::Place;

// A site number, matched against SiteNumber in FeatureRow; it is not an error number.
constexpr std::int16_t kHeaderNotFound = 8210;
// An external transfer program that could not be started at all.
constexpr std::int32_t kTransferProgramSite = 25540;

// Must be called before GoTo, since nothing after the jump runs. It does nothing when ShareLoaded
// is false.
void ResetShareRetry(Door& door) {
  if (door.session.ShareLoaded) door.machine.file_helpers.SetShareRetry(3, 1);
}

// A failure line, unless the log itself cannot be written.
void TryLogFailure(Door& door, const Failure& failure) {
  // A Failure from the log would otherwise go up to RunSession and be dispatched in place of the
  // first one. Only Failure is swallowed; other exceptions pass through.
  try {
    session::LogFailure(door, failure.ErrorNumber, failure.SiteNumber);
  } catch (const Failure&) {
  }
}

// The sysop gets the reason with the error and site numbers, the screen only the short notice.
// Both must come before the jump that closes the door.
[[noreturn]] void DropFileFailure(Door& door, const Failure& failure, const std::string& notice) {
  session::TellSysopWhy(door,
                        "drop file unreadable: " + session::FileTrouble(door, door.session.ErrorFileName) + ": " +
                            session::ErrorMeaning(failure.ErrorNumber),
                        failure.ErrorNumber, failure.SiteNumber);
  session::FatalNotice(door, notice);
  session::LocalModeHint(door);
  GoTo(Place::kCloseAndEnd);
}

// Goes back to the list conversion instead of closing the door, so another file can be tried.
[[noreturn]] void ConversionFailure(Door& door, const std::string& notice) {
  session::FatalNotice(door, notice);
  GoTo(Place::kConvertList);
}

// The last resort, for a failure that no row or error number has settled. It logs first, before
// the window is cleared and the door closes.
[[noreturn]] void Untrapped(Door& door, const Failure& failure) {
  TryLogFailure(door, failure);
  platform::Console& console = door.machine.console;
  console.ClearWindow();
  ResetShareRetry(door);
  console.Locate(12, 1);
  console.Write("\aUntrapped error.... Exiting Door");
  session::PauseSeconds(door, 2);
  session::ClearStatusLine(door);
  GoTo(Place::kCloseAndEnd);
}

std::string TellSysop(Door& door, const std::string& what) {
  return LF + door.session.CallerFirstName + ", Error reading " + what + " - Please tell " + door.config.SysopName +
         LF;
}

// Rows for the steps of the door's features, by site; false when none matches.
bool FeatureRow(Door& door, const Failure& failure) {
  session::DoorSession& state = door.session;
  switch (failure.SiteNumber) {
    case 2297:
      // Set before GoTo, which throws, so that the main menu finds it.
      state.KeepScreen = true;
      GoTo(Place::kMainMenu);
    case 2697: GoTo(Place::kLeaveDoor);
    case 7000:
      session::ReadErrorText(door, "VINTA.HLP");
      GoTo(Place::kCommandPrompt);
    // This row has no break and relies on ReadErrorNotice not returning; otherwise the header row
    // below would run as well. The other rows that end in this call, and the one with
    // ListReadError, rely on the same.
    case 8100: session::ReadErrorNotice(door, "VINTA.SYM/VINTA.INF");
    case kHeaderNotFound:
      // The notice takes the place of the header text and the file is closed, so the step can go
      // on as if a header had been read.
      state.HeaderText = LF + search::kHeaderNotFound;
      door.CloseHeaderFile();
      return true;
    case 15110:
    case 15310: session::ReadErrorNotice(door, "VINTA.ADV");
    case 15530:
      session::Say(door, 1, true,
                   LF + state.CallerFirstName + ", Error reading " + state.ErrorFileName + " Please tell " +
                       door.config.SysopName + LF);
      GoTo(Place::kAdViewer);
    case 20110:
    case 20310: session::ReadErrorNotice(door, state.CatalogMode == 1 ? "VINTA.DWN" : "VINTA.BBS");
    case 20510: search::ListReadError(door);
    case 25050: session::ReadErrorNotice(door, "VINTA.DWN");
    case 25200:
    case 25310:
      session::Say(door, 1, true, LF + "Error Reading VINTA.PRO - Please tell " + door.config.SysopName + LF);
      search::OfferRelist(door);
      GoTo(Place::kDownloadCatalogPrompt);
    // Passed over without notice or log line. True means handled, so ErrorDispatch returns and the
    // system rows are not tried.
    case 25525: return true;
    case kTransferProgramSite:
      TryLogFailure(door, failure);
      return true;
    case 27110:
    case 27310: session::ReadErrorNotice(door, "VINTA.USR");
    case 27760:
      session::Say(door, 1, true, TellSysop(door, state.ErrorFileName));
      GoTo(Place::kListingListPrompt);
    case 28525:
      // Held by another node past the retries: the caller must know that his
      // listing was not stored.
      session::Say(door, 1, true,
                   LF + "Sorry " + state.CallerFirstName + ", your listing could not be saved - please try again later." +
                       LF);
      // Site 28540 below does the same without telling the caller anything.
      ResetShareRetry(door);
      GoTo(Place::kListingMenu);
    case 28540:
      ResetShareRetry(door);
      GoTo(Place::kListingMenu);
    case 30000:
      // Both fields change before the jump, so the session goes on at the menu with colour off.
      state.ColourMode = false;
      state.ResetSequence = session::NulReset;
      GoTo(Place::kBackToMenu);
    default: return false;
  }
}

// Rows for the start of the door, its exits and the local utilities.
void SystemRow(Door& door, const Failure& failure) {
  // A reference into the session, not a copy: it shows the name that the failed step left in
  // ErrorFileName.
  const std::string& path = door.session.ErrorFileName;
  switch (failure.SiteNumber) {
    case 2:
      session::TellSysopWhy(door, "the session could not be set up: " + session::ErrorMeaning(failure.ErrorNumber),
                            failure.ErrorNumber, failure.SiteNumber);
      door.machine.console.Write("Error Initializing Door");
      GoTo(Place::kReturnToBoard);
    case 40500: GoTo(Place::kCloseAndEnd);
    case 41000:
      door.machine.console.Write("Error opening " + door.config.ComPort);
      GoTo(Place::kCloseAndEnd);
    case 42000: DropFileFailure(door, failure, "Error reading " + path);
    case 43000:
    case 43500:
    case 44000:
    case 45000:
      // Permission denied is told as a lock held by another process, with the node named.
      // DropFileFailure does not return, so the general notice needs no else.
      if (failure.ErrorNumber == session::error::kPermissionDenied)
        DropFileFailure(door, failure, path + " NODE " + door.session.NodeId + " locked by another process!");
      DropFileFailure(door, failure, "Error reading " + path);
    case 56150:
      // Only a missing file goes back to the conversion. With another error number the switch is
      // left and ErrorDispatch goes on to its general rules.
      if (failure.ErrorNumber == session::error::kFileNotFound) ConversionFailure(door, path + " Not Found");
      break;
    case 56600: ConversionFailure(door, "Error reading " + path);
    case 56660:
    case 56760: ConversionFailure(door, "Error creating " + path);
    default: break;
  }
}

}  // namespace

void ErrorDispatch(Door& door, const Failure& failure) {
  std::int16_t error_number = failure.ErrorNumber;
  // Before the session exists there is no command prompt to go back to: a device
  // failure while the drop file is read takes the row of its step.
  bool device_failed = error_number == 57 || error_number == 24 || error_number == 25;
  // This comes before the rows. Error 24 at site 7000 in a started session gives no help file
  // notice, only the pause and the prompt; error 57 at site 42000 before the start falls through
  // to the drop file row.
  if (device_failed && door.session.Started) {
    session::PauseSeconds(door, 1);
    GoTo(Place::kCommandPrompt);
  }
  if (FeatureRow(door, failure)) return;
  // Returns only when the site has no row here, or when its row does not fit the error number.
  SystemRow(door, failure);
  // Error 6 at site 2697 does not come this far, as FeatureRow has already jumped to kLeaveDoor.
  // At a site without a row it is logged and the door closes, without the untrapped notice on the
  // console.
  if (error_number == 5 || error_number == 6 || failure.SiteNumber == 29990) {
    TryLogFailure(door, failure);
    GoTo(Place::kCloseAndEnd);
  }
  Untrapped(door, failure);
}

}  // namespace vinta::door
