// Reading the chosen user database page by page.
#pragma once

#include "session/door.h"

namespace vinta::features {

// Shows every line of the database, pausing after 21 lines and then after every 20
// more; continues at the database menu (the list prompt when it is missing).
[[noreturn]] void ReviewDatabase(session::Door& door);

}  // namespace vinta::features
