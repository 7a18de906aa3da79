#include "features/board_card.h"

#include "features/board_connect.h"
#include "features/board_matches.h"
#include "features/card_texts.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"
#include "session/start_up.h"

namespace vinta::features {
namespace {

using session::Door;
using session::LF;

void ShowCard(Door& door, const ChosenBoard& board) {
  session::ClearScreen(door);
  door.io.PagingOn = true;
  door.io.LineCount = 0;
  session::Say(door, session::kMenuColour, "");
  const lists::BoardDetails* details = board.details ? &*board.details : nullptr;
  for (const std::string& line : CardLines(board.record, details, door.session.list.DetailsLack))
    session::SayWrapped(door, session::kMenuColour, line);
  door.io.PagingOn = false;
}

}  // namespace

void BoardInfo(Door& door, session::PlaceEntry) {
  if (!door.session.list.Internet) BackToSearchMenu(door);
  const ChosenBoard board = ChooseListedBoard(door, "Enter # of board to see");
  ShowCard(door, board);
  const bool connects = ConnectsToBoards(door);
  for (;;) {
    session::Prompt(door, session::kPromptColour, LF + CardQuestion(connects));
    session::GetLine(door);
    if (door.io.InText.empty()) BackToSearchMenu(door);
    if (door.io.InText == "O" && connects) ConnectToBoard(door, board);
  }
}

}  // namespace vinta::features
