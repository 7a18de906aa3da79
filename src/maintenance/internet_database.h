// A user database of internet boards: the listings that callers add through [A]dd
// to a database that VINTA.USR marks telnet:, each a block between lines of
// hyphens,
//
//   ------------------------------------------------------------------------------
//    Telnet: bbs.example.com:2323            City,St: Austin, TX
//      Name: The Night Owl                  Software: Mystic
//   Comment: Open all night
//   ------------------------------------------------------------------------------
#pragma once

#include <string_view>

#include "maintenance/internet_board.h"

namespace vinta::maintenance {

// The first line that is not blank is a line of hyphens, the next an address line.
bool LooksLikeInternetDatabase(std::string_view text);

// The boards of the database, each at the line of its address. A block of another
// layout (a phone board's) is counted as not telnet; one whose address cannot be
// used, or that names no board, is a problem at its line. A city that was not
// given is no location.
BoardReading ReadInternetDatabase(std::string_view text);

}  // namespace vinta::maintenance
