#include "search/area_search.h"

#include <optional>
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

// A valid code, or none for an empty answer.
std::optional<std::string> AskForAreaCode(session::CallerTerminal& terminal) {
  for (;;) {
    terminal.Prompt(session::kPromptColour, LF + "Enter a 3 Digit Area Code" + session::QuitHint);
    std::string answer = terminal.Ask();
    if (answer.empty()) return std::nullopt;
    if (IsValidAreaCode(answer)) return answer;
    terminal.Say(session::kErrorColour, LF + "Invalid area code, try again");
  }
}

// The list keeps each area code's records together: the scan stops after the
// group once its last examined record was shown.
void ScanGroup(Door& door, session::Pager& pager) {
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
      ShowRecord(door, pager);
      continue;
    }
    state.search.FoundState = Found::kGroupEntered;
    if (HoldsText(state.search.SearchText, door.scan.Record)) ShowRecord(door, pager);
  }
}

// A search that found nothing still has its progress line standing; the summary of
// one that found begins a page, so that no More prompt comes before it.
[[noreturn]] void EndAreaSearch(Door& door, session::Pager& pager) {
  if (door.session.search.FoundState == session::Found::kNothing) {
    door.terminal.ErasePromptLine();
  } else {
    pager.PageBegins(0);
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
  const std::optional<std::string> code = AskForAreaCode(door.terminal);
  if (!code) QuitSearch(door);
  door.session.search.SearchCode = *code;
  session::Pager pager(door.terminal, session::PageKind::kListing);
  StartSearch(RunOf(door, pager), door.scan, door.session.list.HeaderText, AreaProgressText(door.session.search));
  ScanGroup(door, pager);
  EndAreaSearch(door, pager);
}

}  // namespace vinta::search
