// What the area-code, state and text searches share: their start, the page top
// that follows every More prompt, the progress lines, showing a matching record,
// the caller's stop and the closing summary.
#pragma once

#include <string>

#include "search/list_scan.h"
#include "session/door.h"
#include "session/pager.h"

namespace vinta::search {

// The pass over the list that the search menu opened.
inline ListScan ScanOf(session::Door& door) {
  return ListScan(door.equipment.file_helpers, door.list_handle, door.scan);
}

// What the steps of one search that only talk work on: the caller's terminal and the
// pager of the search's listing, the search under way, and the caller I/O's mark of
// a progress line standing.
struct SearchRun {
  session::CallerTerminal& terminal;
  session::Pager& pager;
  session::SearchState& search;
  session::CallerIoState& io;
};

inline SearchRun RunOf(session::Door& door, session::Pager& pager) {
  return {door.terminal, pager, door.session.search, door.io};
}

// Resets the search state and the list's block, and runs the first page top of the
// search's pager (a listing's) under the title, whose progress line is
// progress_text (none when it is empty).
void StartSearch(const SearchRun& run, session::ListScanState& scan, const std::string& title,
                 std::string progress_text);

// Clears the screen, shows the title (a list's column titles) and a rule, and the
// progress line unless it is empty; the page begins with them. The searches and
// the board matches draw their pages with it.
void PageTop(session::CallerTerminal& terminal, session::Pager& pager, const std::string& title,
             const std::string& progress_text);

// What follows the last record: false at the end of the list; a failed read ends
// the search with the list's read-error message.
bool AfterLastRecord(session::Door& door, ScanResult result);

// Takes the next record into door.scan.Record; false at the end of the list.
inline bool NextRecord(session::Door& door) {
  ScanResult result = ScanOf(door).Next();
  return result == ScanResult::kRecord || AfterLastRecord(door, result);
}

// Shows the record just taken (erasing a progress line first). The caller's N at
// the More prompt stops the search; after any other answer a new page begins.
void ShowRecord(session::Door& door, session::Pager& pager);

// "Searching...." in bright green without line end; it does not count as a line.
void ShowSearchingLine(const SearchRun& run);

// An empty answer to a search's question: back to the search menu without a pause.
[[noreturn]] void QuitSearch(session::Door& door);

// Erases a progress line still shown, then the centred summary, then back to the
// search menu without a pause.
[[noreturn]] void SearchEnd(session::Door& door, std::string summary);

}  // namespace vinta::search
