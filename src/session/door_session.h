// The record of the running session, shared by every part of the door: who is
// calling and on what line, and one record for each concern that keeps state
// between the caller's commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lists/board_details.h"

namespace vinta::session {

// The comm types of DOOR32.SYS.
inline constexpr std::int16_t kDoor32Local = 0;
inline constexpr std::int16_t kDoor32Serial = 1;
inline constexpr std::int16_t kDoor32Telnet = 2;

// The session's time: what the board grants, and the second of the day at which it ends.
struct TimeBudget {
  std::int16_t DropMinutesLeft = 0;          // minutes left on the board, from the drop file
  std::int16_t MinutesAllowed = 0;           // minutes granted to this session
  std::int16_t SecondsAllowed = 0;           // MinutesAllowed x 60
  float StartSecond = 0;                     // whole seconds since midnight at start
  float EndSecond = 0;                       // second of the day at which the session's time ends
  bool MidnightPending = false;              // EndSecond lies beyond midnight, not yet wrapped
  std::optional<std::int32_t> ReckoningDay;  // the date (days since 1970) whose midnight EndSecond counts from
  float ReckoningSecond = 0;                 // the whole seconds of that day at the last look at the date
  std::string StartClock;                    // HH:MM at start
  std::string MinutesLeftText;               // minutes left as the status line shows them
};

// The catalog screens: the page being filled and the entry chosen from it.
struct CatalogPages {
  std::string PageOptions;    // the options of the catalog prompt
  int PageCount = 0;          // entries on the current page, 0-15
  bool MorePages = false;     // a page has been filled in this pass
  int EntryNumber = 0;        // running number of the last entry shown
  int ChosenNumber = 0;       // the entry number typed at a catalog prompt
  int LookupCount = 0;        // entries counted while finding the chosen one
  std::string LastEntryName;  // the file name (or name) of the last entry read
};

// The current list: the one chosen last in the list catalog.
struct CurrentList {
  std::string ListName;      // its file name, upper case
  int AreaColumn = 0;        // 1-based position of the area code in a record
  std::string StateColumn;   // the state column as the catalog gives it
  int StateColumnValue = 0;  // that column rounded (0: the list has none)
  std::string StateOption;   // "(S)tate, " when StateColumnValue is not 0
  std::string AreaOption;    // "(A)rea code, " unless the list is of internet boards
  std::string HeaderText;    // a line feed and the column titles of the list
  bool Internet = false;     // its records are internet boards: no area codes, a telnet address
  // An internet list's details, one for each record in the records' order; none
  // when the list keeps none, or none that are whole, which DetailsLack then says.
  std::vector<lists::BoardDetails> Details;
  std::string DetailsLack;
  std::string DetailsDamageTold;  // the list whose damaged details the sysop was told of
};

// What the search under way has found: nothing yet, the records of the area code
// searched for (a text search examines them), a record shown.
enum class Found { kNothing, kGroupEntered, kShown };

// The searches of the current list.
struct SearchState {
  Found FoundState = Found::kNothing;  // what the last search found
  bool TextMode = false;               // the next search also requires SearchText
  std::string SearchText;              // the text of the text search
  std::string SearchCode;              // the area or state code as typed
  std::string ProgressText;            // the page top's progress line, empty when none is shown
  bool RunShown = false;               // a record was shown since the last progress line
  int SinceShown = 0;                  // records examined since the last one shown (stops at 101)
};

// How the next return to a menu goes. Each holds until a menu uses it, which may be
// several places later (the search menu's C passes through the whole list catalog).
struct MenuReturn {
  bool SkipPause = false;     // BackToMenu skips its pause once
  bool InSearchMenu = false;  // BackToMenu returns to the search menu
  bool KeepScreen = false;    // the next menu screen is shown without clearing
};

// The advertisement viewer.
struct AdvertisementState {
  std::string AdName;      // the chosen advertisement, without extension
  std::string AdFileName;  // the advertisement file shown, with extension
};

// The user databases.
struct ListingState {
  std::string DatabaseName;  // the database chosen last (upper case), empty until one is
  bool Internet = false;     // it takes internet boards: a telnet address, no phone number
};

// What the command line asks of the start, beyond the node.
struct StartRequest {
  bool NodeOneDefaults = false;  // a node without a VINTAx.DEF of its own takes VINTA1.DEF's values
  std::string DropFilePath;      // the drop file to read in place of the one the board type names
  bool AllNodesBusy = false;     // every node of the range has its door: the caller is told so
};

struct DoorSession {
  std::string NodeId;  // node identifier from the command line or the local menu
  StartRequest start;
  bool LocalRun = false;        // started from the maintenance menu
  bool NoSerial = false;        // no modem: local run or a caller at the board's keyboard
  std::string CallerFirstName;  // from the drop file, "Sysop" in a local run
  std::string CallerLastName;   // from the drop file, "(local)" in a local run
  int PortNumber = 0;           // 1-4 from ComPort
  std::string SpeedText;        // connect speed from the drop file
  std::string FullSpeedText;    // a DORINFO speed with all its digits (SpeedText keeps five); else empty
  std::int16_t RateCode = 0;    // connect-rate class, negated: -1 (300) ... -7 (19200 and up)
  bool Started = false;         // start-up has opened the line and fixed the time
  bool ColourMode = false;      // ANSI colour to the caller
  bool AnsiClear = false;       // the caller's terminal ignores FF: ANSI clears it too
  std::string ResetSequence;    // what resets the caller's colours
  std::string GraphicsText;     // the colour indication of the drop file
  bool ShareLoaded = false;     // the file-sharing locks are there
  bool ExpertMode = false;      // no menus, no pauses

  // The caller's line as DOOR32.SYS describes it (other drop files leave these).
  std::int16_t DropCommType = -1;  // kDoor32Local, kDoor32Serial or kDoor32Telnet; -1 when not given
  std::int32_t DropHandle = -1;    // the descriptor the board handed over for the line; -1 none
  std::string DropNode;            // the board's node number as written, empty when not given

  TimeBudget budget;
  MenuReturn menu_return;
  CatalogPages catalog;
  CurrentList list;
  SearchState search;
  AdvertisementState ads;
  ListingState listing;
};

}  // namespace vinta::session
