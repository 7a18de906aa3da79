#include "search/state_search.h"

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

// Reads a code into SearchCode; an empty answer returns to the search menu. A code
// of the wrong length is asked for again without a word.
void AskForStateCode(Door& door) {
  for (;;) {
    session::Prompt(door, session::kPromptColour, LF + "Enter 2 Letter State Code" + session::QuitHint);
    session::GetLine(door);
    const std::string& answer = door.io.InText;
    if (answer.empty()) QuitSearch(door);
    if (answer.size() != kCodeWidth) continue;
    if (IsStateCode(answer)) break;
    session::Say(door, session::kErrorColour, LF + "Invalid state code, try again");
  }
  door.session.search.SearchCode = door.io.InText;
}

// A record of another state after a run of shown ones: the caller learns that the
// search goes on.
void EndRunShown(Door& door) {
  if (!door.session.search.RunShown) return;
  ShowSearchingLine(door);
  door.session.search.RunShown = false;
}

// A state's boards need not stand together, so the whole list is read; after each
// run of shown records a progress line tells the caller the search goes on.
void ScanList(Door& door) {
  session::DoorSession& state = door.session;
  ListScan scan = ScanOf(door);
  for (;;) {
    const bool other_codes = scan.PassRecordsWithoutCode(state.search.SearchCode, state.list.StateColumnValue) > 0;
    if (other_codes) EndRunShown(door);
    if (!NextRecord(door)) return;
    const std::string& record = door.scan.Record;
    if (FieldAt(record, state.list.StateColumnValue, kCodeWidth) != state.search.SearchCode) {
      EndRunShown(door);
      continue;
    }
    if (state.search.TextMode && !BoardHoldsText(door, state.search.SearchText)) continue;
    ShowRecord(door);
    state.search.RunShown = true;
  }
}

[[noreturn]] void EndStateSearch(Door& door) {
  if (door.session.search.FoundState != session::Found::kNothing) door.io.LineCount = 0;
  session::ErasePromptLine(door);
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
  AskForStateCode(door);
  StartSearch(door, StateProgressText(door.session.search));
  ScanList(door);
  EndStateSearch(door);
}

}  // namespace vinta::search
