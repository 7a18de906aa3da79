/*
 * Words the lines that open and close a search. The area and state functions differ only in how
 * they name the scope and in the code that opens the list, and share helpers for the rest.
 * Progress texts need the code and text stored beforehand; summaries are right only after the
 * scan, when FoundState is settled.
 */
#include "search/search_texts.h"

#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::search {
namespace {

bool FoundNothing(const session::SearchState& search) { return search.FoundState == session::Found::kNothing; }

// The search of one code, named by scope ("area code 609", "NJ"): the code that
// opens the list has no progress line unless a text is searched as well.
std::string CodeProgressText(const session::SearchState& search, const std::string& scope,
                             const std::string& first_code) {
  // The text is tested first, so even the first code gets a line then: DOOR in NJ gives "Searching
  // for DOOR in NJ....".
  if (search.TextMode) return "Searching for " + search.SearchText + " in " + scope + "....";
  if (search.SearchCode == first_code) return "";
  return "Searching for boards in " + scope + "....";
}

// Used by all three searches; with nothing found for DOOR in the whole list it gives "[ No match
// for DOOR found in entire list ]".
std::string TextSummary(const session::SearchState& search, const std::string& scope) {
  if (FoundNothing(search)) return "[ No match for " + search.SearchText + " found in " + scope + " ]";
  return "[ End of search for " + search.SearchText + " in " + scope + " ]";
}

std::string AreaScope(const session::SearchState& search) { return "area code " + search.SearchCode; }

}  // namespace

std::string AreaProgressText(const session::SearchState& search) {
  return CodeProgressText(search, AreaScope(search), "201");
}

std::string AreaSummaryText(const session::SearchState& search) {
  if (search.TextMode) return TextSummary(search, AreaScope(search));
  if (FoundNothing(search)) return "[ No boards listed in " + AreaScope(search) + " ]";
  return "[ End of list for boards in " + AreaScope(search) + " ]";
}

// The bare code is the scope here, with no words before it as an area code has.
std::string StateProgressText(const session::SearchState& search) {
  return CodeProgressText(search, search.SearchCode, "NJ");
}

std::string StateSummaryText(const session::SearchState& search) {
  if (search.TextMode) return TextSummary(search, search.SearchCode);
  if (FoundNothing(search)) return "[ No listings for boards in " + search.SearchCode + " ]";
  return "[ End of list for boards in " + search.SearchCode + " ]";
}

std::string EntireListProgressText(const session::SearchState& search) {
  return "Searching for " + search.SearchText + " in entire list...";
}

// TextMode need not be tested, since TextSearch turns it on before this search can start.
std::string EntireListSummaryText(const session::SearchState& search) { return TextSummary(search, "entire list"); }

std::string SummaryLines(std::string summary) {
  // Centred before the line ends are added, so that they are not part of the text being centred.
  // The summary is taken by value because it is changed in place.
  session::CentreText(summary);
  return session::LF + summary + session::LF;
}

}  // namespace vinta::search
