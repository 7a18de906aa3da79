// Every step of the door that can fail, by the number its failure line shows.
// Numbers rise through the program in blocks by area, so that the number in a
// log line tells the sysop where the failure was.
#pragma once

#include <cstdint>

namespace vinta::session {

enum class Site : std::int32_t {
  // Start-up and the prelude.
  kInitializing = 2,    // setting up the session once the drop file is read
  kSignalWatch = 4,     // watching for hang-ups and requests to end
  kLocalScreen = 6,     // showing the local screen on the terminal VINTA_LOCAL names
  kConnectSetting = 8,  // the VINTA_CONNECT setting
  kCarrierTest = 10,    // the first carrier test
  kPrelude = 2297,      // showing VINTA.PRE or VINTAC.PRE
  kBusyScreen = 2400,   // showing VINTA.BSY or VINTAC.BSY
  kEpilogue = 2697,     // showing VINTA.EPI or VINTAC.EPI
  // The command menus.
  kHelpFile = 7000,  // showing VINTA.HLP
  kMenuFile = 7500,  // showing VINTA.MEN or VINTAC.MEN
  // A list's companions.
  kCompanionFile = 8100,  // showing a list's .SYM or .INF file
  kHeaderFile = 8210,     // reading VINTA.HED
  // Advertisements.
  kAdCatalogPage = 15110,    // a page of VINTA.ADV
  kAdCatalogLookup = 15310,  // finding the chosen entry of VINTA.ADV
  kColourAd = 15520,         // showing an .ANS advertisement
  kPlainAd = 15530,          // showing an .ASC advertisement
  // The catalogs of lists and of downloads.
  kCatalogPage = 20110,    // a page of VINTA.BBS or VINTA.DWN
  kCatalogLookup = 20310,  // finding the chosen entry of VINTA.BBS
  kPlainList = 20510,      // showing a list that cannot be searched
  // Downloads.
  kDownloadLookup = 25050,   // finding the chosen entry of VINTA.DWN
  kProtocolMenu = 25200,     // showing the protocols of VINTA.PRO
  kProtocolLookup = 25310,   // finding the chosen protocol
  kDownloadLog = 25525,      // the download's log line
  kTransferProgram = 25540,  // starting the external transfer program
  // Connections to listed boards.
  kConnectLog = 26525,  // the connection's log line
  // User-added listings.
  kDatabaseCatalogPage = 27110,    // a page of VINTA.USR
  kDatabaseCatalogLookup = 27310,  // finding the chosen entry of VINTA.USR
  kDatabaseReview = 27760,         // showing the chosen user database
  kListingAddressCheck = 28510,    // reading VINTA.BBS for the lists a new listing's address is compared with
  kListingAppend = 28525,          // appending the new listing
  kListingLog = 28540,             // the listing's log line
  // Caller input and output.
  kCallerInput = 29990,  // reading the caller's input
  kColourFile = 30000,   // showing a colour (ANSI) display file
  // The ends of the session and the log writer.
  kExit = 40500,  // the carrier-loss line, the exit steps, any failure line
  kPort = 41000,  // opening the serial port
  // The drop files.
  kDorinfo = 42000,      // DORINFOn.DEF
  kDoorSys = 43000,      // DOOR.SYS
  kDoor32Sys = 43500,    // DOOR32.SYS
  kFixedRecord = 44000,  // PCBOARD.SYS or AUNTIE.SYS
  kCallinfo = 45000,     // CALLINFO.BBS
  // Local maintenance.
  kNodeConfigRead = 56000,   // reading VINTAn.DEF
  kOpenRawList = 56150,      // opening the list to convert
  kReadRawList = 56600,      // reading it
  kCreateList = 56660,       // creating the converted list
  kWriteList = 56760,        // writing it
  kNodeConfigWrite = 64065,  // writing VINTAn.DEF
};

// The number a failure line shows for the site.
constexpr std::int32_t SiteNumberOf(Site site) { return static_cast<std::int32_t>(site); }

}  // namespace vinta::session
