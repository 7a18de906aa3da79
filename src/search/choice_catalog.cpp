/*
 * Runs a catalog from which one entry is picked, driven by the ChoiceCatalog it is given. Showing
 * the first page ends in a jump to the catalog's prompt place, and the prompt loops until an
 * answer leads elsewhere.
 */
#include "search/choice_catalog.h"

#include "search/catalog_page.h"
#include "search/plain_file_view.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::search {
void ShowChoiceCatalog(session::Door& door, const ChoiceCatalog& catalog) {
  StartCatalogPass(door, catalog.file, session::Site::kCatalogPage);
  // StartCatalogPass has either opened the work file or left for the menu, so there is a file to
  // dereference.
  ShowFramedCatalogPage(door.terminal, door.session.catalog, *door.work_file, catalog.format,
                        session::Site::kCatalogPage);
  session::GoTo(catalog.prompt);
}

void ChoiceCatalogPrompt(session::Door& door, const ChoiceCatalog& catalog) {
  for (;;) {
    const std::string prompt = session::LF + "Enter # of list to " + std::string(catalog.verb) +
                               door.session.catalog.PageOptions + " (Q)uit? ";
    switch (AnswerCatalogPrompt(door.terminal, door.session.catalog, door.work_file.get(), prompt).answer) {
      case CatalogAnswer::kNextPage:
        // kNextPage comes only from ContinueAnswer after it has seen an open file, which this
        // dereference relies on.
        ShowFramedCatalogPage(door.terminal, door.session.catalog, *door.work_file, catalog.format,
                              session::Site::kCatalogPage);
        break;
      case CatalogAnswer::kRestart: session::GoTo(catalog.restart);
      case CatalogAnswer::kQuit: LeaveCatalog(door);
      case CatalogAnswer::kChoose: catalog.choose(door); break;
      case CatalogAnswer::kAgain: break;
    }
  }
}

}  // namespace vinta::search
