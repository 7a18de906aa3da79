/*
 * Shows a numbered catalog in framed pages and turns what the caller types into an answer.
 * StartCatalogPass zeroes the counters and opens the file; each page then reads on from where that
 * open file stands, so EntryNumber runs on across pages while PageCount starts again. A typed
 * number is kept in ChosenNumber, and FindCatalogEntry reopens the catalog and reads forward to
 * that entry. Pages, prompts and lookups share these counters through the session's CatalogPages.
 */
#include "search/catalog_page.h"

#include <cmath>

#include "machine/number_value.h"
#include "session/caller_io.h"
#include "session/notices.h"

namespace vinta::search {

void SendCatalogEntry(session::CallerTerminal& terminal, const std::string& number_text, std::string_view description) {
  EntryLine line = CatalogEntryLine(number_text, description);
  if (!terminal.InColour()) {
    terminal.Send(PlainEntryLine(line));
    return;
  }
  // Each part of the line has its own colour, so it goes out in pieces, left to right; without
  // colour the whole line is sent at once.
  terminal.Prompt(session::kFrameColour, line.frame_left);
  terminal.Prompt(session::kPromptColour, line.number);
  terminal.Prompt(session::kMenuColour, line.description);
  terminal.Say(session::kFrameColour, line.frame_right);
}

void StartCatalogPass(session::Door& door, const std::string& catalog, session::Site site) {
  if (!door.Exists(catalog)) {
    session::MissingFileNotice(session::NoticesOf(door), catalog);
    // GoTo does not return, so the counters and the work file stay as they were when the catalog
    // is missing.
    session::GoTo(session::Place::kBackToMenuWithLine);
  }
  session::CatalogPages& state = door.session.catalog;
  state.EntryNumber = 0;
  state.ChosenNumber = 0;
  state.LookupCount = 0;
  state.MorePages = false;
  door.CloseWorkFile();
  door.OpenWorkFile(catalog, site);
}

void ShowCatalogPage(session::CallerTerminal& terminal, session::CatalogPages& catalog, session::TextFile& file,
                     CatalogFormat format, session::Site site) {
  terminal.TitleBanner();
  catalog.PageCount = 0;
  CatalogEntry entry;
  // With 15 entries to a page and a limit of 99, six full pages reach entry 90 and the seventh
  // stops after nine.
  while (!file.AtEnd() && catalog.EntryNumber < kMostCatalogEntries) {
    // An entry that ends the catalog is not counted, so PageCount stays below a full page and C is
    // not taken at the prompt.
    if (!ReadCatalogEntry(file, format, site, entry)) return;
    catalog.LastEntryName = entry.name;
    ++catalog.PageCount;
    ++catalog.EntryNumber;
    bool marked = format == CatalogFormat::kLists && IsSearchable(entry);
    SendCatalogEntry(terminal, EntryNumberText(catalog.EntryNumber, marked), entry.description);
    if (catalog.PageCount == kEntriesPerPage) {
      // Set even when this page used up the file; ContinueAnswer then finds the end and restarts
      // the catalog.
      catalog.MorePages = true;
      return;
    }
  }
}

void CloseCatalogFrame(session::CallerTerminal& terminal, session::CatalogPages& catalog, bool with_legend) {
  catalog.PageOptions = PageOptionsText(catalog);
  terminal.Say(session::kFrameColour, FrameStepLine());
  FrameBottom bottom = CatalogFrameBottom(with_legend);
  if (!with_legend) {
    terminal.Say(session::kFrameColour, bottom.left);
    return;
  }
  terminal.Prompt(session::kFrameColour, bottom.left);
  terminal.Prompt(session::kPromptColour, bottom.legend);
  terminal.Say(session::kFrameColour, bottom.right);
}

void ShowFramedCatalogPage(session::CallerTerminal& terminal, session::CatalogPages& catalog, session::TextFile& file,
                           CatalogFormat format, session::Site site) {
  ShowCatalogPage(terminal, catalog, file, format, site);
  CloseCatalogFrame(terminal, catalog, format == CatalogFormat::kLists);
}

void OfferRelist(session::CatalogPages& catalog) {
  catalog.PageOptions = " (L)ist,";
  // A count of 0 is not a full page, so C is refused until a page is shown again.
  catalog.PageCount = 0;
}

namespace {

// What the answer at a catalog prompt asks for.
CatalogAnswer CatalogAnswerTo(session::CatalogPages& catalog, session::TextFile* file, const std::string& answer) {
  // Typed numbers are rounded, halves to the even neighbour; text reads as 0.
  double number = std::nearbyint(machine::NumberValue(answer));
  // Tested before the cast to int below, which therefore gets no number above the limit. An answer
  // of 99.4 rounds to 99 and is a choice, while 0.5 rounds to 0 and brings the prompt again.
  if (number > kMostCatalogEntries) return CatalogAnswer::kAgain;
  if (answer == "C" && catalog.PageCount == kEntriesPerPage) return ContinueAnswer(catalog, file);
  if (answer == "R" || answer == "L") return CatalogAnswer::kRestart;
  if (answer == "Q") return CatalogAnswer::kQuit;
  if (number >= 1) {
    catalog.ChosenNumber = static_cast<int>(number);
    return CatalogAnswer::kChoose;
  }
  return CatalogAnswer::kAgain;
}

}  // namespace

CatalogReply AnswerCatalogPrompt(session::CallerTerminal& terminal, session::CatalogPages& catalog,
                                 session::TextFile* file, const std::string& prompt) {
  terminal.Prompt(session::kPromptColour, prompt);
  std::string answer = terminal.Ask();
  // Initialisers in braces run left to right, so the answer is classified before it is moved away.
  return {CatalogAnswerTo(catalog, file, answer), std::move(answer)};
}

CatalogAnswer ContinueAnswer(const session::CatalogPages& catalog, session::TextFile* file) {
  if (file == nullptr || file->AtEnd()) return CatalogAnswer::kRestart;
  if (catalog.EntryNumber >= kMostCatalogEntries) return CatalogAnswer::kAgain;
  // A list entry is ended by its area column, not its name, so one with an empty name can be shown
  // and counted; paging stops after it.
  if (EndsCatalog(catalog.LastEntryName)) return CatalogAnswer::kAgain;
  return CatalogAnswer::kNextPage;
}

Lookup FindCatalogEntry(session::Door& door, const std::string& catalog, CatalogFormat format, session::Site site,
                        CatalogEntry& entry) {
  session::CatalogPages& state = door.session.catalog;
  session::TextFile& file = door.OpenWorkFile(catalog, site);
  // For ChosenNumber 3 the loop reads three entries, and entry holds the third. With 0 nothing
  // would be read and kFound returned, so a choice must have been made first.
  for (state.LookupCount = 0; state.LookupCount < state.ChosenNumber; ++state.LookupCount) {
    if (file.AtEnd()) return Lookup::kCatalogEnded;
    if (!ReadCatalogEntry(file, format, site, entry)) return Lookup::kEntryEnded;
  }
  return Lookup::kFound;
}

}  // namespace vinta::search
