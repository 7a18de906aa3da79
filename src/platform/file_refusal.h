// The file layer's own refusals, which the system does not make, put in words for
// the sysop as the system's reasons are.
#pragma once

#include <system_error>

namespace vinta::platform {

// A FIFO, a device or a socket where the door wants a file: opening it would not
// fail, but reading it could wait for ever on its far end.
std::error_code NotARegularFile();

// A file to be written in a board whose owner root acts as, which belongs to
// another user (board_owner.h).
std::error_code NotTheBoardOwners();

// The system would not let root take the board owner's identity for the file work.
std::error_code OwnerIdentityRefused();

}  // namespace vinta::platform
