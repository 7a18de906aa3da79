#include "search/choice_catalog.h"

#include "search/catalog_page.h"
#include "search/plain_file_view.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::search {
namespace {

void ShowPage(session::Door& door, const ChoiceCatalog& catalog) {
  ShowCatalogPage(door.terminal, door.session.catalog, *door.work_file, catalog.format, session::Site::kCatalogPage);
  CloseCatalogFrame(door.terminal, door.session.catalog, catalog.format == CatalogFormat::kLists);
}

}  // namespace

void ShowChoiceCatalog(session::Door& door, const ChoiceCatalog& catalog) {
  StartCatalogPass(door, catalog.file, session::Site::kCatalogPage);
  ShowPage(door, catalog);
  session::GoTo(catalog.prompt);
}

void ChoiceCatalogPrompt(session::Door& door, const ChoiceCatalog& catalog) {
  for (;;) {
    const std::string prompt = session::LF + "Enter # of list to " + std::string(catalog.verb) +
                               door.session.catalog.PageOptions + " (Q)uit? ";
    switch (AnswerCatalogPrompt(door, prompt).answer) {
      case CatalogAnswer::kNextPage: ShowPage(door, catalog); break;
      case CatalogAnswer::kRestart: session::GoTo(catalog.restart);
      case CatalogAnswer::kQuit: LeaveCatalog(door);
      case CatalogAnswer::kChoose: catalog.choose(door); break;
      case CatalogAnswer::kAgain: break;
    }
  }
}

}  // namespace vinta::search
