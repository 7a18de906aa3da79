#include "features/board_card.h"

#include "features/board_connect.h"
#include "features/board_matches.h"
#include "features/card_texts.h"
#include "session/caller_io.h"
#include "session/pager.h"
#include "session/shared_texts.h"
#include "session/start_up.h"

namespace vinta::features {
namespace {

using session::Door;
using session::LF;

// The card on pages of its own; what the list's details lack is told on it.
void ShowCard(session::CallerTerminal& terminal, const ChosenBoard& board, const std::string& details_lack) {
  terminal.ClearScreen();
  const session::Pager pager(terminal, session::PageKind::kScreen);
  terminal.Say(session::kMenuColour, "");
  const lists::BoardDetails* details = board.details ? &*board.details : nullptr;
  for (const std::string& line : CardLines(board.record, details, details_lack))
    terminal.SayWrapped(session::kMenuColour, line);
}

}  // namespace

void BoardInfo(Door& door, session::PlaceEntry) {
  if (!door.session.list.Internet) BackToSearchMenu(door);
  const ChosenBoard board = ChooseListedBoard(door, "Enter # of board to see");
  ShowCard(door.terminal, board, door.session.list.DetailsLack);
  const bool connects = ConnectsToBoards(door.session.list, door.equipment.connect_reach);
  for (;;) {
    door.terminal.Prompt(session::kPromptColour, LF + CardQuestion(connects));
    const std::string answer = door.terminal.Ask();
    if (answer.empty()) BackToSearchMenu(door);
    if (answer == "O" && connects) ConnectToBoard(door, board);
  }
}

}  // namespace vinta::features
