// The boards that a searchable list of internet boards and a user database of
// internet boards hold, by name and address: what a new listing's address is
// compared with.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lists/same_address.h"
#include "platform/file_system.h"
#include "session/equipment.h"

namespace vinta::features {

struct ListedBoard {
  std::string_view name;
  lists::AddressKey address;
};

// Called for each board in the order of its file; false stops the reading.
using BoardVisit = std::function<bool(const ListedBoard& board)>;

// Gives visit the board of each record of the searchable internet list path, read
// in the blocks the searches read: its name and its address as the record's
// columns hold them (a record whose address column holds no address of a port
// 1-65535 is passed over). The one place that reads what a list's boards are
// called and where they are reached. Returns why the list could not be read to
// its end (the file, its path and the trouble), empty when it was, or when visit
// stopped.
std::string VisitListBoards(session::Equipment& equipment, const std::string& path, const BoardVisit& visit);

// The same for the user database path, read as the conversion reads one (a
// listing without a usable address is passed over). A database that does not
// exist yet holds no board.
std::string VisitDatabaseBoards(const platform::FileSystem& files, const std::string& path, const BoardVisit& visit);

}  // namespace vinta::features
