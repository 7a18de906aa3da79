/*
 * Carries a search from its first page to its summary. StartSearch resets the state and draws the
 * page top, ShowRecord puts out each match and draws later tops, and SearchEnd closes the list and
 * leaves. FoundState links them: it starts at nothing, the first record shown changes it, and the
 * summary is worded by it.
 */
#include "search/search_page.h"

#include "search/list_read_error.h"
#include "search/search_texts.h"
#include "session/caller_io.h"
#include "session/notices.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "session/sysop_report.h"

namespace vinta::search {

void StartSearch(const SearchRun& run, session::ListScanState& scan, const std::string& title,
                 std::string progress_text) {
  session::SearchState& state = run.search;
  run.io.ProgressShown = true;
  state.FoundState = session::Found::kNothing;
  state.RunShown = false;
  state.SinceShown = 0;
  state.ProgressText = std::move(progress_text);
  // Until a block is read, NeedsFurtherBlock stays false and ReadBlock adds no earlier count to
  // RecordsBefore. The rest of the scan was reset when the menu opened the list.
  scan.BlockLoaded = false;
  PageTop(run.terminal, run.pager, title, state.ProgressText);
}

void PageTop(session::CallerTerminal& terminal, session::Pager& pager, const std::string& title,
             const std::string& progress_text) {
  terminal.ClearScreen();
  terminal.Say(session::kPromptColour, title);
  terminal.Say(session::kErrorColour, session::RuleLine);
  if (!progress_text.empty()) terminal.Prompt(session::kProgressColour, progress_text);
  // The count is 3 whether or not a progress line was written.
  pager.PageBegins(3);
}

bool AfterLastRecord(session::Door& door, ScanResult result) {
  // False is the only value that comes back, and NextRecord passes it on as its own. A read error
  // leaves through the jump below.
  if (result != ScanResult::kReadError) return false;
  door.terminal.EraseProgressLine();
  const std::string list = CurrentListPath(door.config, door.session.list);
  // The scan reports only that a read failed, so the cause is given as a device error. The scan
  // has already closed the list.
  session::ReadErrorText(
      session::NoticesOf(door), list,
      session::FileTrouble(door.equipment.files, list, "") + ": " + session::ErrorMeaning(session::error::kDeviceIo));
  session::BackToMenuWithoutPause(door, false);
}

void ShowRecord(session::Door& door, session::Pager& pager) {
  door.terminal.EraseProgressLine();
  door.terminal.Say(session::kMenuColour, door.scan.Record);
  // A stop leaves without a summary, so the list must be closed here and not by SearchEnd.
  if (pager.Stopped()) {
    door.CloseList();
    session::BackToMenuWithoutPause(door, true);
  }
  door.session.search.FoundState = session::Found::kShown;
  // The record took the progress line's place: the later pages show none.
  if (pager.PageTurned()) PageTop(door.terminal, pager, door.session.list.HeaderText, "");
}

void ShowSearchingLine(const SearchRun& run) {
  // Marks the line as standing, so that the next EraseProgressLine knows of it.
  run.io.ProgressShown = true;
  run.pager.Uncount();
  run.terminal.Prompt(session::kNoticeColour, "Searching....");
}

void QuitSearch(session::Door& door) { session::BackToMenuWithoutPause(door, true); }

void SearchEnd(session::Door& door, std::string summary) {
  // A progress line still standing would push the summary off its centre.
  door.terminal.EraseProgressLine();
  door.terminal.Say(session::kPromptColour, SummaryLines(std::move(summary)));
  door.CloseList();
  session::BackToMenuWithoutPause(door, false);
}

}  // namespace vinta::search
