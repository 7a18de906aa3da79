// What the caller reads about a connection to a board of an internet list: the
// matches, the refusals, the connection's start, its last minute and its end.
// Sent through session::SayWrapped, as the names and addresses make them any width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lists/board_columns.h"

namespace vinta::features {

// The width of a board's record shown among the matches: its name, address and location.
inline constexpr std::size_t kMatchWidth = lists::kLocationColumn - 1 + lists::kLocationWidth;

// The list's column titles (HeaderText, its line feed first) under "  #  ", cut to
// the width of the matches below them.
std::string MatchesTitle(std::string_view header_text);
// "  1  " and the record cut to kMatchWidth.
std::string MatchLine(std::size_t number, std::string_view record);

std::string NoBoardHoldsText(std::string_view typed);
std::string TooManyBoardsText(std::string_view typed);
std::string NoSuchBoardText(std::string_view answer);
std::string NoAddressText(std::string_view name, std::string_view address);
std::string NoConnectionText(std::string_view name, std::string_view problem);

std::string ConnectingText(std::string_view name, std::string_view address);
// How the caller comes back, which the door tells before the board answers.
std::string ComeBackKeysText();
// Told while connected, when the session's last minute begins.
std::string OneMinuteLeftText(std::string_view board_name);
// Told once a connection, when the board takes none of the caller's keys.
std::string KeysGoNowhereText();
// Told back at the door; closed when the board ended the connection.
std::string BackHereText(std::string_view name, bool closed);

}  // namespace vinta::features
