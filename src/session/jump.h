// The door's control flow: places that never return to their callers are reached by
// throwing a Jump that the session loop catches, and only that loop enters them
// (place_entry.h); failures are thrown as Failure and dispatched there; the end of
// a session is SessionEnd.
#pragma once

#include <cstdint>
#include <string>

#include "session/site.h"

namespace vinta::session {

// The places at which the session goes on: the names that a step in any layer
// jumps to. What each name enters is its owner's list of places (place_row.h).
enum class Place {
  kBackToMenu,          // BackToMenu without the empty line
  kBackToMenuWithLine,  // BackToMenu, first sending an empty line
  kMainMenu,
  kCommandPrompt,
  kSearchMenu,
  kChosenListMenu,         // the search menu of a list just chosen, after an empty line
  kListChooser,            // the list catalog from its first page
  kCatalogPrompt,          // the list catalog's choice prompt
  kAdViewer,               // the advertisement viewer from its entry
  kAdPrompt,               // the advertisement catalog prompt
  kAdMenu,                 // the prompt after an advertisement
  kDownloadCatalogPrompt,  // the download catalog's choice prompt
  kDownloadCommand,        // the D command: its enabled check, then the download catalog
  kBoardConnect,           // the search menu's O: a board of an internet list chosen and connected to
  kBoardInfo,              // the search menu's I: a board of an internet list chosen and its card shown
  kAddListing,             // the A command: its enabled check, then the catalog of user databases
  kListingListPrompt,      // the list prompt of the user databases
  kListingDatabasePrompt,  // the prompt after a database was chosen
  kListingMenu,            // the database menu
  kShowEpilogue,
  kLeaveDoor,
  kReturnToBoard,
  kNoCarrierExit,
  kCarrierLost,
  kCloseAndEnd,  // the closing steps of the exits, with no further message
};

// Thrown to continue the session at a place.
struct Jump {
  Place place;
};

// Thrown when a step fails: the kind of failure, the step that failed, the file
// it was using, which the notices name (empty when the step uses none), and the
// system's reason for the sysop (empty when the system gave none).
struct Failure {
  std::int16_t ErrorNumber;
  Site SiteNumber;
  std::string FileName = "";
  std::string Reason = "";
  std::string Unwritten = "";  // what a failed append could not store, for the sysop to keep
};

// Thrown when the session is over: the process ends with exit code 0.
struct SessionEnd {};

// Thrown when a local test run is over: the maintenance menu follows.
struct LocalRunOver {};

// Error numbers the door raises.
namespace error {
inline constexpr std::int16_t kIllegalFunctionCall = 5;
inline constexpr std::int16_t kOverflow = 6;
inline constexpr std::int16_t kTypeMismatch = 13;
inline constexpr std::int16_t kDeviceTimeout = 24;
inline constexpr std::int16_t kDeviceFault = 25;
inline constexpr std::int16_t kFileNotFound = 53;
inline constexpr std::int16_t kDeviceIo = 57;
inline constexpr std::int16_t kDiskFull = 61;
inline constexpr std::int16_t kInputPastEnd = 62;
inline constexpr std::int16_t kDeviceUnavailable = 68;
inline constexpr std::int16_t kPermissionDenied = 70;
inline constexpr std::int16_t kPathFileAccess = 75;
inline constexpr std::int16_t kPathNotFound = 76;
}  // namespace error

}  // namespace vinta::session
