// Whose the work in a board is. The board directory belongs to the board's user,
// who can put a symbolic link, a file of someone else's or a directory of links
// under any name the door uses there. Root that works in his directory (--probe
// from cron, /L, a door) therefore works as him: a link he planted reaches only
// what he could write himself, what root makes there is his, and the programs the
// door runs there are his.
#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace vinta::platform {

struct BoardOwner {
  // True when this process is root and the board directory belongs to another
  // user; everything else below holds only then.
  bool root_acts_as_owner = false;
  unsigned uid = 0;
  // His login group (the directory's group when he has no entry in the user database).
  unsigned gid = 0;
  // His groups, which a program run as him takes.
  std::vector<unsigned> groups;
};

// The owner root acts as in board_directory; none for anyone else, and for root in
// a directory of its own.
BoardOwner FindBoardOwner(const std::string& board_directory);

// Does the file work of its scope (opens, renames, listings) as the owner: the
// thread's file-system identity is his until the end of the scope, without root's
// power over files. Does nothing when root does not act as an owner; nests.
class ActingAsOwner {
 public:
  explicit ActingAsOwner(const BoardOwner& owner);
  ~ActingAsOwner();
  ActingAsOwner(const ActingAsOwner&) = delete;
  ActingAsOwner& operator=(const ActingAsOwner&) = delete;

  // False when the system refused the switch: no file work may then be done, since
  // it would be root's.
  bool taken() const { return taken_; }

 private:
  bool switched_ = false;
  bool taken_ = true;
  unsigned previous_uid_ = 0;
  unsigned previous_gid_ = 0;
};

// For a descriptor just opened to write: empty when the file is the owner's (or root
// does not act as one), else why it is refused. Root's own groups stay with it while
// it acts as the owner, so a file that one of them may write would let a planted
// link through; a file of any other user is refused whatever its mode.
std::error_code OwnershipRefusal(int descriptor, const BoardOwner& owner);

// Makes the process the owner for good (groups, group, user). For a child between
// fork and exec: only async-signal-safe calls. True when root does not act as an
// owner; false with errno set when the system refused.
bool BecomeOwner(const BoardOwner& owner);

}  // namespace vinta::platform
