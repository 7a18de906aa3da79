// The boards of an internet list that the caller finds by part of their name and
// chooses by number: the one way in of both (O)pen a connection and (I)nfo on a
// board.
#pragma once

#include <optional>
#include <string>

#include "lists/board_details.h"
#include "session/door.h"

namespace vinta::features {

// A board of the list as the caller chose it: its record, its details when the
// list keeps them, and the name and telnet address they give, whole.
struct ChosenBoard {
  std::string record;
  std::optional<lists::BoardDetails> details;
  std::string name;     // the details' name, else the record's name column
  std::string address;  // the details' telnet address, else the record's address column
};

// Asks for part of a board's name and finds the boards whose whole name holds it,
// shows them numbered, a page at a time, and asks for the number with
// number_question. An empty answer, no board found or too many go back to the
// search menu.
ChosenBoard ChooseListedBoard(session::Door& door, const std::string& number_question);

[[noreturn]] void BackToSearchMenu(session::Door& door);
// Tells the caller why not, and goes back to the search menu.
[[noreturn]] void Refuse(session::Door& door, const std::string& text);

}  // namespace vinta::features
