/*
 * Checks the wording of the search screens without running the door: a search state goes in, and
 * the progress or summary line for an area code, a state or the entire list comes out. The first
 * two tests are tables that pair a state and a text function with the line expected from them, and
 * one shared loop runs both. The last test takes finished summaries and checks how they are placed
 * on the screen.
 */
#include "search/search_texts.h"

#include <gtest/gtest.h>

namespace vinta::search {
namespace {

using session::Found;
using session::SearchState;
using Text = std::string (*)(const SearchState&);

// TextMode follows from the text, so a case cannot ask for a text search with an empty text. The
// progress cases leave found at its default.
SearchState Search(const std::string& code, const std::string& text, Found found = Found::kNothing) {
  SearchState search;
  search.SearchCode = code;
  search.SearchText = text;
  search.TextMode = !text.empty();
  search.FoundState = found;
  return search;
}

struct Case {
  Text text;
  SearchState search;
  std::string expected;
};

// Taking the array by reference lets N be deduced, so a new row is run without a count to adjust.
// A failure prints the code and the text, since the function pointer would not identify the case.
template <std::size_t N>
void CheckAll(const Case (&cases)[N]) {
  for (const Case& c : cases)
    EXPECT_EQ(c.text(c.search), c.expected) << c.search.SearchCode << " / " << c.search.SearchText;
}

TEST(SearchTexts, ProgressLinesNameTheCodeAndTheTextExceptForThePlainFirstCodes) {
  const Case cases[] = {
      {AreaProgressText, Search("609", ""), "Searching for boards in area code 609...."},
      {AreaProgressText, Search("201", ""), ""},
      {AreaProgressText, Search("201", "NORTH"), "Searching for NORTH in area code 201...."},
      {StateProgressText, Search("NY", ""), "Searching for boards in NY...."},
      {StateProgressText, Search("NJ", ""), ""},
      {StateProgressText, Search("NJ", "NORTH"), "Searching for NORTH in NJ...."},
      {EntireListProgressText, Search("", "  X"), "Searching for   X in entire list..."},
  };
  CheckAll(cases);
}

TEST(SearchTexts, SummariesByWhatWasFoundAndWhetherATextWasSearched) {
  const Case cases[] = {
      {AreaSummaryText, Search("212", ""), "[ No boards listed in area code 212 ]"},
      {AreaSummaryText, Search("609", "", Found::kShown), "[ End of list for boards in area code 609 ]"},
      {AreaSummaryText, Search("609", "MODEM"), "[ No match for MODEM found in area code 609 ]"},
      // The code's group was reached: its end is the search's end, though nothing in it matched.
      {AreaSummaryText, Search("609", "MODEM", Found::kGroupEntered), "[ End of search for MODEM in area code 609 ]"},
      {AreaSummaryText, Search("609", "MODEM", Found::kShown), "[ End of search for MODEM in area code 609 ]"},
      {StateSummaryText, Search("TX", ""), "[ No listings for boards in TX ]"},
      {StateSummaryText, Search("NY", "", Found::kShown), "[ End of list for boards in NY ]"},
      {StateSummaryText, Search("NY", "CITY"), "[ No match for CITY found in NY ]"},
      {StateSummaryText, Search("NY", "CITY", Found::kShown), "[ End of search for CITY in NY ]"},
      {EntireListSummaryText, Search("", "MODEM"), "[ No match for MODEM found in entire list ]"},
      {EntireListSummaryText, Search("", "MODEM", Found::kShown), "[ End of search for MODEM in entire list ]"},
  };
  CheckAll(cases);
}

TEST(SearchTexts, SummaryIsCentredOnTheEightyColumnsBetweenLineEnds) {
  struct Centred {
    std::string summary;
    // Blanks expected in front: 40 less half the width less 1. 32 columns give 40 - 16 - 1 = 23
    // and 78 columns give exactly 0; 90 columns would give -6, and the indent stays at 0.
    std::size_t indent;
  };
  const Centred cases[] = {
      {"[ End of list for boards in NY ]", 23},  // 32 columns
      {"[ No boards listed in area code 212 ]", 20},  // 37: 40 - 18.5 - 1 rounds to the even 20
      {std::string(78, '='), 0},
      {std::string(90, '='), 0},  // wider than the screen: not moved
  };
  for (const Centred& c : cases) {
    const std::string expected = std::string("\n").append(c.indent, ' ').append(c.summary).append("\n");
    EXPECT_EQ(SummaryLines(c.summary), expected) << c.summary;
  }
}

}  // namespace
}  // namespace vinta::search
