#include "search/text_search.h"

#include <algorithm>
#include <optional>
#include <string>

#include "search/area_search.h"
#include "search/list_details.h"
#include "search/list_record.h"
#include "search/search_page.h"
#include "search/search_texts.h"
#include "search/state_search.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::search {
namespace {

using session::Door;
using session::LF;

constexpr std::size_t kLongestText = 15;
// Records without a match after which the progress line shows again.
constexpr int kQuietRecords = 100;

// More records examined without a match. The count stops past 100, which is
// all that it is compared with, so that it cannot overflow on a long list.
void CountQuietRecords(const SearchRun& run, int count) {
  session::SearchState& state = run.search;
  if (state.SinceShown > kQuietRecords || count == 0) return;
  const int before = state.SinceShown;
  state.SinceShown = std::min(before + count, kQuietRecords + 1);
  if (before >= kQuietRecords || state.SinceShown < kQuietRecords || !state.RunShown) return;
  run.terminal.EraseProgressLine();
  ShowSearchingLine(run);
}

[[noreturn]] void EntireListSearch(Door& door) {
  session::SearchState& state = door.session.search;
  session::Pager pager(door.terminal, session::PageKind::kListing);
  const SearchRun run = RunOf(door, pager);
  StartSearch(run, door.scan, door.session.list.HeaderText, EntireListProgressText(state));
  ListScan scan = ScanOf(door);
  // A board's details may hold the text where its record does not: each record is
  // taken then, none passed over by its bytes alone.
  const bool by_details = !door.session.list.Details.empty();
  for (;;) {
    CountQuietRecords(run, (by_details ? 0 : scan.PassRecordsWithout(state.SearchText)) + 1);
    // Reading a further block counts as one more record.
    if (scan.NeedsFurtherBlock()) CountQuietRecords(run, 1);
    if (!NextRecord(door)) break;
    if (!BoardHoldsText(door.session.list, door.scan, state.SearchText)) continue;
    ShowRecord(door, pager);
    state.SinceShown = 0;
    state.RunShown = true;
  }
  door.terminal.ErasePromptLine();
  if (state.FoundState != session::Found::kNothing) pager.PageBegins(0);
  SearchEnd(door, EntireListSummaryText(state));
}

}  // namespace

std::optional<std::string> AskShortText(session::CallerTerminal& terminal, const std::string& question) {
  for (;;) {
    terminal.Prompt(session::kPromptColour, LF + question + session::QuitHint);
    std::string answer = terminal.Ask();
    if (answer.empty()) return std::nullopt;
    if (answer.size() <= kLongestText) return answer;
    terminal.Say(session::kErrorColour, LF + "Too many characters (15 max)");
  }
}

void TextSearch(Door& door) {
  const std::optional<std::string> text = AskShortText(door.terminal, "Enter text to search (15 characters max)");
  if (!text) QuitSearch(door);
  session::DoorSession& state = door.session;
  state.search.SearchText = *text;
  state.search.TextMode = true;
  for (;;) {
    door.terminal.Say(session::kMenuColour,
                      LF + "Search for [ " + state.search.SearchText + " ] in " + state.list.AreaOption);
    door.terminal.Prompt(session::kMenuColour, state.list.StateOption + "(E)ntire list," + session::QuitHint);
    const std::string answer = door.terminal.Ask();
    if (answer == "A" && !state.list.Internet) AreaSearch(door);
    if (answer == "S" && state.list.StateColumnValue > 0) StateSearch(door);
    if (answer == "E") EntireListSearch(door);
    if (answer.empty()) QuitSearch(door);
  }
}

}  // namespace vinta::search
