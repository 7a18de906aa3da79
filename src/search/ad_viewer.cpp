/*
 * Lets the caller page through the advertisement catalog, pick an entry by number and see it in
 * colour or plain. AdViewer starts a catalog pass and shows the first page, AdPrompt handles the
 * answers, and AdMenu follows a shown advertisement. These places hand over to each other with
 * GoTo, which does not return, so what must outlast a step (the catalog's paging state, AdName) is
 * kept in the door's session. ShowAd depends on AdName, which ChooseAd sets.
 */
#include "search/ad_viewer.h"

#include <string>

#include "search/catalog_files.h"
#include "search/catalog_page.h"
#include "search/plain_file_view.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "sys/string_helpers.h"

namespace vinta::search {
namespace {

using session::Door;
using session::GoTo;
using session::LF;
using session::Place;

void ShowPage(session::CallerTerminal& terminal, session::CatalogPages& catalog, session::TextFile& file) {
  ShowFramedCatalogPage(terminal, catalog, file, CatalogFormat::kNamed, session::Site::kAdCatalogPage);
}

// The plain version from its first line; the caller's N stops it.
void ShowPlainAd(session::CallerTerminal& terminal, session::TextFile& file) {
  const session::Pager pager(terminal, session::PageKind::kListing);
  ShowPlainFile(terminal, pager, file, session::Site::kPlainAd);
}

// The colour version to a caller in colour mode when there is one, else the
// plain version, which must exist.
void ShowAd(Door& door) {
  session::DoorSession& state = door.session;
  const std::string& directory = door.config.ViewDir;
  // ViewDir is joined to the name as it stands, so it must already end in its separator. With
  // AdName SALE1 the colour file is SALE1.ANS and the plain one SALE1.ASC.
  std::string colour = directory + state.ads.AdName + ".ANS";
  // A missing colour file is no error: the caller gets the plain version without a notice.
  if (state.ColourMode && door.Exists(colour)) {
    door.OpenWorkFile(colour, session::Site::kColourAd);
    door.terminal.ClearScreen();
    session::ShowFile(door);
    door.CloseWorkFile();
    return;
  }
  state.ads.AdFileName = state.ads.AdName + ".ASC";
  std::string plain = directory + state.ads.AdFileName;
  if (std::string why_not; !door.Exists(plain, why_not)) {
    session::MissingFileNotice(session::NoticesOf(door), plain, why_not);
    // Coming from ChooseAd, the catalog file has been closed by now, so the paging state is
    // adjusted before the prompt shows its options again.
    OfferRelist(door.session.catalog);
    GoTo(Place::kAdPrompt);
  }
  ShowPlainAd(door.terminal, door.OpenWorkFile(plain, session::Site::kPlainAd));
}

[[noreturn]] void ChooseAd(Door& door) {
  CatalogEntry entry;
  // The cases without a break rely on GoTo not returning; only kFound goes on below the switch.
  switch (FindCatalogEntry(door, kAdCatalog, CatalogFormat::kNamed, session::Site::kAdCatalogLookup, entry)) {
    case Lookup::kCatalogEnded: GoTo(Place::kAdViewer);
    case Lookup::kEntryEnded: GoTo(Place::kAdPrompt);
    case Lookup::kFound: break;
  }
  // The entry's name becomes the file name: an entry reading sale1 is looked for as SALE1.
  sys::UpperCase(entry.name);
  door.session.ads.AdName = entry.name;
  // The catalog is closed before ShowAd, which opens the advertisement as the door's work file in
  // its place.
  door.CloseWorkFile();
  ShowAd(door);
  GoTo(Place::kAdMenu);
}

}  // namespace

void AdViewer(Door& door, session::PlaceEntry) {
  session::RequireFeature(session::NoticesOf(door), door.config.ViewEnabled, "[V]iew Advertisement");
  door.session.ads.AdFileName.clear();
  // Must come before ShowPage, which dereferences work_file.
  StartCatalogPass(door, kAdCatalog, session::Site::kAdCatalogPage);
  ShowPage(door.terminal, door.session.catalog, *door.work_file);
  GoTo(Place::kAdPrompt);
}

void AdPrompt(Door& door, session::PlaceEntry) {
  for (;;) {
    // Built anew on each round, because PageOptions changes with the page just shown.
    std::string prompt = LF + "Enter # of advertisement to view," + door.session.catalog.PageOptions + " (Q)uit? ";
    switch (AnswerCatalogPrompt(door.terminal, door.session.catalog, door.work_file.get(), prompt).answer) {
      case CatalogAnswer::kNextPage: ShowPage(door.terminal, door.session.catalog, *door.work_file); break;
      case CatalogAnswer::kRestart: GoTo(Place::kAdViewer);
      case CatalogAnswer::kQuit: session::BackToMenuWithoutPause(door, true);
      case CatalogAnswer::kChoose: ChooseAd(door);
      case CatalogAnswer::kAgain: break;
    }
  }
}

void AdMenu(Door& door, session::PlaceEntry) {
  // Showing the same one again runs ShowAd afresh from AdName, so the choice between colour and
  // plain is made again too.
  ShownFileMenu(door, "ad", Place::kAdViewer, [&door] { ShowAd(door); });
}

}  // namespace vinta::search
