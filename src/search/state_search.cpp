#include "search/state_search.h"

#include <optional>
#include <string>

#include "search/list_details.h"
#include "search/list_record.h"
#include "search/search_page.h"
#include "search/search_texts.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::search {
namespace {

using session::Door;
using session::LF;

constexpr std::size_t kCodeWidth = 2;

// A state's code, or none for an empty answer. A code of the wrong length is asked
// for again without a word.
std::optional<std::string> AskForStateCode(session::CallerTerminal& terminal) {
  for (;;) {
    terminal.Prompt(session::kPromptColour, LF + "Enter 2 Letter State Code" + session::QuitHint);
    std::string answer = terminal.Ask();
    if (answer.empty()) return std::nullopt;
    if (answer.size() != kCodeWidth) continue;
    if (IsStateCode(answer)) return answer;
    terminal.Say(session::kErrorColour, LF + "Invalid state code, try again");
  }
}

// A record of another state after a run of shown ones: the caller learns that the
// search goes on.
void EndRunShown(const SearchRun& run) {
  if (!run.search.RunShown) return;
  ShowSearchingLine(run);
  run.search.RunShown = false;
}

// A state's boards need not stand together, so the whole list is read; after each
// run of shown records a progress line tells the caller the search goes on.
void ScanList(Door& door, session::Pager& pager) {
  session::DoorSession& state = door.session;
  ListScan scan = ScanOf(door);
  const SearchRun run = RunOf(door, pager);
  for (;;) {
    const bool other_codes = scan.PassRecordsWithoutCode(state.search.SearchCode, state.list.StateColumnValue) > 0;
    if (other_codes) EndRunShown(run);
    if (!NextRecord(door)) return;
    const std::string& record = door.scan.Record;
    if (FieldAt(record, state.list.StateColumnValue, kCodeWidth) != state.search.SearchCode) {
      EndRunShown(run);
      continue;
    }
    if (state.search.TextMode && !BoardHoldsText(state.list, door.scan, state.search.SearchText)) continue;
    ShowRecord(door, pager);
    state.search.RunShown = true;
  }
}

[[noreturn]] void EndStateSearch(Door& door, session::Pager& pager) {
  if (door.session.search.FoundState != session::Found::kNothing) pager.PageBegins(0);
  door.terminal.ErasePromptLine();
  SearchEnd(door, StateSummaryText(door.session.search));
}

}  // namespace

bool IsStateCode(std::string_view answer) {
  if (answer.size() != kCodeWidth) return false;
  for (char letter : answer)
    if (letter < 'A' || letter > 'Z') return false;
  return true;
}

void StateSearch(Door& door) {
  const std::optional<std::string> code = AskForStateCode(door.terminal);
  if (!code) QuitSearch(door);
  door.session.search.SearchCode = *code;
  session::Pager pager(door.terminal, session::PageKind::kListing);
  StartSearch(RunOf(door, pager), door.scan, door.session.list.HeaderText, StateProgressText(door.session.search));
  ScanList(door, pager);
  EndStateSearch(door, pager);
}

}  // namespace vinta::search
