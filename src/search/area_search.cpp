#include "search/area_search.h"

#include <string>

#include "search/area_codes.h"
#include "search/list_record.h"
#include "search/search_page.h"
#include "search/search_texts.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::search {
namespace {

using session::Door;
using session::LF;

constexpr std::size_t kCodeWidth = 3;

// Reads a valid code into SearchCode; an empty answer returns to the search menu.
void AskForAreaCode(Door& door) {
  for (;;) {
    session::Prompt(door, session::kPromptColour, LF + "Enter a 3 Digit Area Code" + session::QuitHint);
    session::GetLine(door);
    if (door.io.InText.empty()) QuitSearch(door);
    if (IsValidAreaCode(door.io.InText)) break;
    session::Say(door, session::kErrorColour, LF + "Invalid area code, try again");
  }
  door.session.search.SearchCode = door.io.InText;
}

// The list keeps each area code's records together: the scan stops after the
// group once its last examined record was shown.
void ScanGroup(Door& door) {
  session::DoorSession& state = door.session;
  using session::Found;
  ListScan scan = ScanOf(door);
  for (;;) {
    // Before the group (and inside it in a text search) other codes are passed by.
    if (state.search.FoundState != Found::kShown)
      scan.PassRecordsWithoutCode(state.search.SearchCode, state.list.AreaColumn);
    if (!NextRecord(door)) return;
    bool in_group = FieldAt(door.scan.Record, state.list.AreaColumn, kCodeWidth) == state.search.SearchCode;
    if (!in_group) {
      if (state.search.FoundState == Found::kShown) return;
      continue;
    }
    if (!state.search.TextMode) {
      ShowRecord(door);
      continue;
    }
    state.search.FoundState = Found::kGroupEntered;
    if (HoldsText(state.search.SearchText, door.scan.Record)) ShowRecord(door);
  }
}

// A search that found nothing still has its progress line standing.
[[noreturn]] void EndAreaSearch(Door& door) {
  if (door.session.search.FoundState == session::Found::kNothing) {
    session::ErasePromptLine(door);
  } else {
    door.io.LineCount = 0;
  }
  SearchEnd(door, AreaSummaryText(door.session.search));
}

}  // namespace

bool IsValidAreaCode(std::string_view answer) {
  if (answer.size() != kCodeWidth) return false;
  int code = 0;
  for (char digit : answer) {
    if (digit < '0' || digit > '9') return false;
    code = code * 10 + (digit - '0');
  }
  return IsListedAreaCode(code);
}

void AreaSearch(Door& door) {
  AskForAreaCode(door);
  StartSearch(door, AreaProgressText(door.session.search));
  ScanGroup(door);
  EndAreaSearch(door);
}

}  // namespace vinta::search
