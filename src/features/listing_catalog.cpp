/*
 * Leads a caller from the catalog of databases to one chosen database, and on to adding to it or
 * reviewing it. AddListing shows the first page and jumps to ListingListPrompt; a number there
 * runs ChooseDatabase, which stores the choice in door.session.listing and jumps to
 * ListingDatabasePrompt. The prompts loop until an answer leads elsewhere. Places change by GoTo,
 * which does not return, so switch cases that end in it need no break.
 */
#include "features/listing_catalog.h"

#include "features/listing_entry.h"
#include "features/listing_keys.h"
#include "features/listing_review.h"
#include "search/catalog_files.h"
#include "search/catalog_page.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "sys/string_helpers.h"

namespace vinta::features {
namespace {

using session::Door;
using session::GoTo;
using session::LF;
using session::Place;

// What the list prompt offers once a database has been chosen.
const std::string kChosenOptions = " (L)ists, (K)eys, (A)dd,";

void ShowPage(session::CallerTerminal& terminal, session::CatalogPages& catalog, session::TextFile& catalog_file) {
  search::ShowFramedCatalogPage(terminal, catalog, catalog_file, search::CatalogFormat::kNamed,
                                session::Site::kDatabaseCatalogPage);
}

// Leaving the feature: the main menu without the press-Enter pause.
[[noreturn]] void Quit(Door& door) { session::BackToMenuWithoutPause(door, true); }

[[noreturn]] void ChooseDatabase(Door& door) {
  search::CatalogEntry entry;
  // A lookup that finds nothing leaves the earlier choice standing, since both of its cases jump
  // away before the new one is written.
  switch (search::FindCatalogEntry(door, search::kDatabaseCatalog, search::CatalogFormat::kNamed,
                                   session::Site::kDatabaseCatalogLookup, entry)) {
    case search::Lookup::kCatalogEnded: GoTo(Place::kAddListing);
    case search::Lookup::kEntryEnded: GoTo(Place::kListingListPrompt);
    case search::Lookup::kFound: break;
  }
  // The mark comes off before the name is stored, so DatabaseName is the bare file name that
  // ListingOfAddress joins to AddDir. Internet and DatabaseName describe one database and must
  // change together.
  door.session.listing.Internet = search::TakeInternetMark(entry.name);
  sys::UpperCase(entry.name);
  door.session.listing.DatabaseName = entry.name;
  door.CloseWorkFile();
  door.session.catalog.PageOptions = kChosenOptions;
  GoTo(Place::kListingDatabasePrompt);
}

// A at the list prompt adds to the database chosen last; before any has been
// chosen there is nowhere to save, so the caller is asked to choose one.
void AddToChosenDatabase(Door& door) {
  if (door.session.listing.DatabaseName.empty()) {
    door.terminal.SayWrapped(session::kErrorColour, LF + "Please choose a list by its number first." + LF);
    return;
  }
  EnterListing(door, true);
}

}  // namespace

void AddListing(Door& door, session::PlaceEntry) {
  session::RequireFeature(session::NoticesOf(door), door.config.AddEnabled, "[A]dd a listing");
  // The pass has to be started before ShowPage, which reads its page from door.work_file.
  search::StartCatalogPass(door, search::kDatabaseCatalog, session::Site::kDatabaseCatalogPage);
  ShowPage(door.terminal, door.session.catalog, *door.work_file);
  GoTo(Place::kListingListPrompt);
}

void ListingListPrompt(Door& door, session::PlaceEntry) {
  for (;;) {
    // PageOptions brings its own leading blank and closing comma: with kChosenOptions the prompt
    // reads "Select list(#), (L)ists, (K)eys, (A)dd, (Q)uit? ".
    std::string prompt = LF + "Select list(#)," + door.session.catalog.PageOptions + " (Q)uit? ";
    const search::CatalogReply reply =
        search::AnswerCatalogPrompt(door.terminal, door.session.catalog, door.work_file.get(), prompt);
    switch (reply.answer) {
      case search::CatalogAnswer::kNextPage: ShowPage(door.terminal, door.session.catalog, *door.work_file); break;
      case search::CatalogAnswer::kRestart: GoTo(Place::kAddListing);
      case search::CatalogAnswer::kQuit: Quit(door);
      case search::CatalogAnswer::kChoose: ChooseDatabase(door);
      case search::CatalogAnswer::kAgain:
        // K and A are not among the catalog's own answers, so they arrive here as typed text;
        // anything else just brings the prompt again.
        if (reply.typed == "K") ShowKeysLegend(door.terminal);
        if (reply.typed == "A") AddToChosenDatabase(door);
        break;
    }
  }
}

void ListingDatabasePrompt(Door& door, session::PlaceEntry) {
  for (;;) {
    door.terminal.Prompt(session::kMenuColour, LF + "(R)eview this BBS database, (A)dd to this BBS database, (Q)uit? ");
    const std::string answer = door.terminal.Ask();
    // An answer that matches no letter, like a call that returns, leads back to the same prompt.
    if (answer == "A") EnterListing(door, true);
    if (answer == "R") ReviewDatabase(door);
    if (answer == "Q") Quit(door);
  }
}

void ListingMenu(Door& door, session::PlaceEntry) {
  for (;;) {
    door.terminal.Prompt(session::kMenuColour,
                         LF + "(A)dd a BBS to list, (R)eview list, (K)eys, (C)hoose a list, (Q)uit? ");
    const std::string answer = door.terminal.Ask();
    if (answer == "A") EnterListing(door, false);
    // This goes through AddListing, so the feature check runs again and the catalog starts from
    // its first page.
    if (answer == "C") GoTo(Place::kAddListing);
    if (answer == "R") ReviewDatabase(door);
    if (answer == "K") ShowKeysLegend(door.terminal);
    if (answer == "Q") Quit(door);
  }
}

}  // namespace vinta::features
