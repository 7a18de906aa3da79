#include "features/board_matches.h"

#include <optional>
#include <vector>

#include "features/connect_texts.h"
#include "lists/board_columns.h"
#include "search/list_details.h"
#include "search/list_record.h"
#include "search/search_page.h"
#include "search/text_search.h"
#include "session/caller_io.h"
#include "session/pager.h"
#include "session/shared_texts.h"
#include "session/start_up.h"
#include "sys/string_helpers.h"

namespace vinta::features {
namespace {

using session::Door;
using session::LF;

// More matches than a caller reads through: he is asked for a closer name.
constexpr std::size_t kMostMatches = 99;

ChosenBoard BoardOfRecord(const session::CurrentList& list, const session::ListScanState& scan) {
  const std::string& record = scan.Record;
  ChosenBoard board{record, std::nullopt, sys::Trimmed(search::FieldAt(record, lists::kNameColumn, lists::kNameWidth)),
                    sys::Trimmed(search::FieldAt(record, lists::kAddressColumn, lists::kAddressWidth))};
  if (const lists::BoardDetails* details = search::DetailsOfRecord(list, scan)) {
    board.details = *details;
    board.name = details->name;
    if (!details->telnet.empty()) board.address = details->telnet;
  }
  return board;
}

// The boards whose name holds the text, in the list's order.
std::vector<ChosenBoard> FindBoards(Door& door, const std::string& text) {
  std::vector<ChosenBoard> found;
  search::ScanOf(door).Prepare();
  while (found.size() <= kMostMatches && search::NextRecord(door)) {
    ChosenBoard board = BoardOfRecord(door.session.list, door.scan);
    if (search::HoldsText(text, board.name)) found.push_back(std::move(board));
  }
  return found;
}

// The matches numbered, a page at a time as the searches show theirs; the caller's
// N at the More prompt ends the list.
void ShowMatches(session::CallerTerminal& terminal, const std::string& header, const std::vector<ChosenBoard>& boards) {
  session::Pager pager(terminal, session::PageKind::kScreen);
  const std::string title = LF + MatchesTitle(header);
  search::PageTop(terminal, pager, title, "");
  for (std::size_t i = 0; i < boards.size(); ++i) {
    terminal.Say(session::kMenuColour, MatchLine(i + 1, boards[i].record));
    if (pager.Stopped()) break;
    if (pager.PageTurned() && i + 1 < boards.size()) search::PageTop(terminal, pager, title, "");
  }
}

// The board the caller chose by its number; none for an empty answer.
std::optional<ChosenBoard> ChooseBoard(session::CallerTerminal& terminal, const std::vector<ChosenBoard>& boards,
                                       const std::string& number_question) {
  for (;;) {
    terminal.Prompt(session::kPromptColour, LF + number_question + session::QuitHint);
    const std::string answer = terminal.Ask();
    if (answer.empty()) return std::nullopt;
    if (answer.size() <= 2 && answer.find_first_not_of("0123456789") == std::string::npos) {
      const std::size_t number = std::stoul(answer);
      if (number >= 1 && number <= boards.size()) return boards[number - 1];
    }
    terminal.SayWrapped(session::kErrorColour, LF + NoSuchBoardText(answer));
  }
}

}  // namespace

void BackToSearchMenu(Door& door) {
  door.CloseList();
  session::BackToMenuWithoutPause(door, false);
}

void Refuse(Door& door, const std::string& text) {
  door.terminal.SayWrapped(session::kErrorColour, LF + text + LF);
  BackToSearchMenu(door);
}

ChosenBoard ChooseListedBoard(Door& door, const std::string& number_question) {
  const std::optional<std::string> asked = search::AskShortText(door.terminal, "Enter part of the board's name");
  if (!asked) search::QuitSearch(door);
  const std::string& text = *asked;
  const std::vector<ChosenBoard> boards = FindBoards(door, text);
  if (boards.empty()) Refuse(door, NoBoardHoldsText(sys::Trimmed(text)));
  if (boards.size() > kMostMatches) Refuse(door, TooManyBoardsText(sys::Trimmed(text)));
  ShowMatches(door.terminal, door.session.list.HeaderText, boards);
  std::optional<ChosenBoard> chosen = ChooseBoard(door.terminal, boards, number_question);
  if (!chosen) search::QuitSearch(door);
  return *std::move(chosen);
}

}  // namespace vinta::features
