// The framed catalog screens that the list catalog, the download catalog, the
// advertisement catalog and the user-database catalog share: the entry lines and the
// frame around them as sent (their texts are in catalog_lines.h), the options of
// their prompts and the answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/catalog_lines.h"
#include "search/catalog_reader.h"
#include "session/door.h"

namespace vinta::search {

// One entry line inside the frame: the number text, the first 65 characters of the
// description, blanks to column 78 and the frame's bars.
void SendCatalogEntry(session::CallerTerminal& terminal, const std::string& number_text, std::string_view description);

// Starts a pass over a catalog: the counters of the screens zeroed and the catalog
// opened on the display channel. A missing catalog is a notice and the way back
// to the menu.
void StartCatalogPass(session::Door& door, const std::string& catalog, session::Site site);

// The banner and up to 15 entries of the catalog file, counted on its pages;
// stops at the end, at an entry that ends the catalog, or after the 99th entry.
// Only the list catalog marks its searchable entries.
void ShowCatalogPage(session::CallerTerminal& terminal, session::CatalogPages& catalog, session::TextFile& file,
                     CatalogFormat format, session::Site site);

// Sets PageOptions for the page just shown and sends the step line of the frame
// and its bottom, with the list catalog's legend or plain.
void CloseCatalogFrame(session::CallerTerminal& terminal, session::CatalogPages& catalog, bool with_legend);

// A page of the catalog (ShowCatalogPage) and its frame closed, with the legend
// where the page marks searchable entries (the list catalog's).
void ShowFramedCatalogPage(session::CallerTerminal& terminal, session::CatalogPages& catalog, session::TextFile& file,
                           CatalogFormat format, session::Site site);

// After a notice the catalog prompt offers " (L)ist," with no page on the screen.
void OfferRelist(session::CatalogPages& catalog);

// What an answer at a catalog prompt asks for.
enum class CatalogAnswer {
  kAgain,     // the prompt again
  kNextPage,  // the next page of the open catalog
  kRestart,   // the catalog from its first page, through the feature's entry
  kQuit,
  kChoose,  // the entry ChosenNumber
};

// An answer at a catalog prompt: what it asks for and what was typed.
struct CatalogReply {
  CatalogAnswer answer;
  std::string typed;
};

// Shows the prompt in bright white, reads the answer and classifies it: above 99,
// C on a full page, R or L, Q, 1 to 99 (kept as ChosenNumber), anything else. The
// file is the catalog open on the display channel, none once it was closed.
CatalogReply AnswerCatalogPrompt(session::CallerTerminal& terminal, session::CatalogPages& catalog,
                                 session::TextFile* file, const std::string& prompt);

// C on a full page: the first page again at the catalog's end (or with no catalog
// open), the prompt again past the 99th entry or after an entry without a name,
// else the next page.
CatalogAnswer ContinueAnswer(const session::CatalogPages& catalog, session::TextFile* file);

// Where re-reading a catalog for the chosen entry ended.
enum class Lookup { kFound, kCatalogEnded, kEntryEnded };

// Reopens the catalog on the display channel and reads entries up to number
// ChosenNumber, counting them in LookupCount.
Lookup FindCatalogEntry(session::Door& door, const std::string& catalog, CatalogFormat format, session::Site site,
                        CatalogEntry& entry);

}  // namespace vinta::search
