// Where the board of a new listing's address is listed already: a caller who adds
// an internet board that the user database or a list of the catalog holds, in
// any capitals, is told which board it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "session/equipment.h"
#include "session/notices.h"

namespace vinta::features {

struct Listing {
  std::string board;  // the listed board's name
  std::string file;   // the database's or the list's file name, as the catalog names it
};

// The first board of the same address (lists::SameBoard) in the chosen user
// database, then in the searchable internet lists of VINTA.BBS in the catalog's
// order (its first 99 entries, which a caller can choose); none when no file
// holds it. A file that cannot be read is passed over and the sysop told (on his
// channel and on the local screen); a missing database, not made yet, and a
// missing VINTA.BBS, a board without lists, hold no board. The database is the
// session's (ListingState), the files are read through the equipment.
std::optional<Listing> ListingOfAddress(session::Equipment& equipment, const session::Notices& notices,
                                        std::string_view address);

}  // namespace vinta::features
