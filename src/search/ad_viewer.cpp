#include "search/ad_viewer.h"

#include <string>

#include "search/catalog_page.h"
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

const std::string kAdCatalog = "VINTA.ADV";
constexpr std::int32_t kPageSite = 15110;
constexpr std::int32_t kLookupSite = 15310;
constexpr std::int32_t kColourAdSite = 15520;
constexpr std::int32_t kPlainAdSite = 15530;

void ShowPage(Door& door) {
  ShowCatalogPage(door, CatalogFormat::kNamed, kPageSite);
  CloseCatalogFrame(door, false);
}

[[noreturn]] void Quit(Door& door) {
  door.session.SkipPause = true;
  door.CloseWorkFile();
  door.session.CatalogMode = 0;
  door.session.InSearchMenu = false;
  session::BackToMenu(door, true);
}

// The plain version from its first line; the caller's N stops it.
void ShowPlainAd(Door& door, const std::string& name) {
  session::CallerIoState& io = door.io;
  door.session.ErrorFileName = name;
  session::TextFile& file = door.OpenWorkFile(name, kPlainAdSite);
  io.LineCount = 0;
  io.ListingMode = true;
  session::ClearScreen(door);
  while (!file.AtEnd()) {
    session::Say(door, 6, true, file.ReadLine(kPlainAdSite));
    if (io.MoreAnswer == "N") {
      io.ListingMode = false;
      io.MoreAnswer.clear();
      return;
    }
  }
  io.ListingMode = false;
  io.PagingOn = false;
}

// The colour version to a caller in colour mode when there is one, else the
// plain version, which must exist.
void ShowAd(Door& door) {
  session::DoorSession& state = door.session;
  const std::string& directory = door.config.ViewDir;
  door.io.PagingOn = true;
  std::string colour = directory + state.AdName + ".ANS";
  if (state.ColourMode && door.Exists(colour)) {
    door.OpenWorkFile(colour, kColourAdSite);
    session::ClearScreen(door);
    session::ShowFile(door);
    door.CloseWorkFile();
    door.io.ListingMode = false;
    door.io.PagingOn = false;
    return;
  }
  state.AdFileName = state.AdName + ".ASC";
  std::string plain = directory + state.AdFileName;
  if (!door.Exists(plain)) {
    session::MissingFileNotice(door, plain);
    OfferRelist(door);
    GoTo(Place::kAdPrompt);
  }
  ShowPlainAd(door, plain);
}

[[noreturn]] void ChooseAd(Door& door) {
  CatalogEntry entry;
  switch (FindCatalogEntry(door, kAdCatalog, CatalogFormat::kNamed, kLookupSite, entry)) {
    case Lookup::kCatalogEnded: GoTo(Place::kAdViewer);
    case Lookup::kEntryEnded: GoTo(Place::kAdPrompt);
    case Lookup::kFound: break;
  }
  sys::UpperCase(entry.name);
  door.session.AdName = entry.name;
  door.CloseWorkFile();
  ShowAd(door);
  AdMenu(door);
}

}  // namespace

void AdViewer(Door& door) {
  if (door.config.ViewEnabled != 1) {
    session::Say(door, 1, true,
                 LF + "The [V]iew Advertisement feature is not enabled on " + door.config.BoardName + LF);
    GoTo(Place::kCommandPrompt);
  }
  door.session.AdFileName.clear();
  if (!door.Exists(kAdCatalog)) {
    session::MissingFileNotice(door, kAdCatalog);
    session::BackToMenu(door, true);
  }
  StartCatalogPass(door, kAdCatalog, kPageSite);
  ShowPage(door);
  AdPrompt(door);
}

void AdPrompt(Door& door) {
  for (;;) {
    std::string prompt = LF + "Enter # of advertisement to view," + door.session.PageOptions + " (Q)uit? ";
    switch (AnswerCatalogPrompt(door, prompt)) {
      case CatalogAnswer::kNextPage: ShowPage(door); break;
      case CatalogAnswer::kRestart: GoTo(Place::kAdViewer);
      case CatalogAnswer::kQuit:
        door.session.SkipPause = true;
        door.CloseWorkFile();
        session::BackToMenu(door, true);
      case CatalogAnswer::kChoose: ChooseAd(door);
      case CatalogAnswer::kAgain: break;
    }
  }
}

void AdMenu(Door& door) {
  door.session.PageCount = 0;
  for (;;) {
    session::Prompt(door, 7, true, LF + "(C)hoose another ad, (R)epeat this ad, (Q)uit? ");
    session::GetLine(door);
    const std::string& answer = door.io.InText;
    if (answer == "C") GoTo(Place::kAdViewer);
    if (answer == "Q") Quit(door);
    if (answer == "R") {
      door.CloseWorkFile();
      ShowAd(door);
    }
  }
}

}  // namespace vinta::search
