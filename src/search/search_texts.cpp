#include "search/search_texts.h"

#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::search {
namespace {

bool FoundNothing(const session::SearchState& search) { return search.FoundState == session::Found::kNothing; }

}  // namespace

// The code 201 has no progress line unless a text is searched as well.
std::string AreaProgressText(const session::SearchState& search) {
  if (search.TextMode) return "Searching for " + search.SearchText + " in area code " + search.SearchCode + "....";
  if (search.SearchCode == "201") return "";
  return "Searching for boards in area code " + search.SearchCode + "....";
}

std::string AreaSummaryText(const session::SearchState& search) {
  const std::string& code = search.SearchCode;
  if (FoundNothing(search)) {
    if (search.TextMode) return "[ No match for " + search.SearchText + " found in area code " + code + " ]";
    return "[ No boards listed in area code " + code + " ]";
  }
  if (search.TextMode) return "[ End of search for " + search.SearchText + " in area code " + code + " ]";
  return "[ End of list for boards in area code " + code + " ]";
}

// NJ has no progress line unless a text is searched as well.
std::string StateProgressText(const session::SearchState& search) {
  if (search.TextMode) return "Searching for " + search.SearchText + " in " + search.SearchCode + "....";
  if (search.SearchCode == "NJ") return "";
  return "Searching for boards in " + search.SearchCode + "....";
}

std::string StateSummaryText(const session::SearchState& search) {
  const std::string& code = search.SearchCode;
  if (search.TextMode) {
    if (FoundNothing(search)) return "[ No match for " + search.SearchText + " found in " + code + " ]";
    return "[ End of search for " + search.SearchText + " in " + code + " ]";
  }
  if (FoundNothing(search)) return "[ No listings for boards in " + code + " ]";
  return "[ End of list for boards in " + code + " ]";
}

std::string EntireListProgressText(const session::SearchState& search) {
  return "Searching for " + search.SearchText + " in entire list...";
}

std::string EntireListSummaryText(const session::SearchState& search) {
  if (FoundNothing(search)) return "[ No match for " + search.SearchText + " found in entire list ]";
  return "[ End of search for " + search.SearchText + " in entire list ]";
}

std::string SummaryLines(std::string summary) {
  session::CentreText(summary);
  return session::LF + summary + session::LF;
}

}  // namespace vinta::search
