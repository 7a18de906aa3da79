#include "search/search_page.h"

#include "search/list_read_error.h"
#include "search/search_texts.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "session/sysop_report.h"

namespace vinta::search {

void StartSearch(session::Door& door, std::string progress_text) {
  session::SearchState& state = door.session.search;
  door.io.LineCount = 0;
  door.io.PagingOn = true;
  door.io.ProgressShown = true;
  state.FoundState = session::Found::kNothing;
  state.RunShown = false;
  state.SinceShown = 0;
  state.ProgressText = std::move(progress_text);
  door.scan.BlockLoaded = false;
  PageTop(door);
}

void PageTop(session::Door& door) {
  session::CallerIoState& io = door.io;
  io.MoreAnswered = false;
  session::ClearScreen(door);
  session::Say(door, session::kPromptColour, door.session.list.HeaderText);
  session::Say(door, session::kErrorColour, session::RuleLine);
  io.ListingMode = true;
  if (io.ProgressShown && !door.session.search.ProgressText.empty())
    session::Prompt(door, session::kProgressColour, door.session.search.ProgressText);
  io.LineCount = 3;
}

bool AfterLastRecord(session::Door& door, ScanResult result) {
  if (result != ScanResult::kReadError) return false;
  if (door.io.ProgressShown) session::ErasePromptLine(door);
  const std::string list = CurrentListPath(door);
  SayListReadError(
      door, list,
      session::FileTrouble(door.equipment.files, list, "") + ": " + session::ErrorMeaning(session::error::kDeviceIo));
  session::BackToMenuWithoutPause(door, false);
}

void ShowRecord(session::Door& door) {
  session::CallerIoState& io = door.io;
  if (io.ProgressShown) session::ErasePromptLine(door);
  session::Say(door, session::kMenuColour, door.scan.Record);
  if (io.MoreAnswer == "N") {
    door.CloseList();
    session::BackToMenuWithoutPause(door, true);
  }
  door.session.search.FoundState = session::Found::kShown;
  if (io.MoreAnswered) PageTop(door);
}

void ShowSearchingLine(session::Door& door) {
  door.io.ProgressShown = true;
  --door.io.LineCount;
  session::Prompt(door, session::kNoticeColour, "Searching....");
}

void QuitSearch(session::Door& door) { session::BackToMenuWithoutPause(door, true); }

void SearchEnd(session::Door& door, std::string summary) {
  // A progress line still standing would push the summary off its centre.
  if (door.io.ProgressShown) session::ErasePromptLine(door);
  session::Say(door, session::kPromptColour, SummaryLines(std::move(summary)));
  door.CloseList();
  session::BackToMenuWithoutPause(door, false);
}

}  // namespace vinta::search
