// The sysop's end of a node's socket: his terminal shows the node's screen and is
// the node's local keyboard until he detaches or the session ends.
#pragma once

#include <string>

#include "platform/descriptor.h"

namespace vinta::platform {

// The key that leaves a node's session running and the watcher returning: Ctrl-].
inline constexpr char kDetachKey = 0x1d;

struct WatchOutcome {
  enum class Kind {
    kDetached,    // the sysop pressed the detach key (or his terminal went away)
    kEnded,       // the session ended; detail says how
    kLost,        // the door went away without a word (killed?)
    kRefused,     // the door would not serve us; detail says why
    kNotRunning,  // nobody listens on the socket; detail says what was found
  };
  Kind kind;
  std::string detail;
};

// Attaches the terminal on in (keys) and out (screen) to the node's socket at
// socket_path, when a process of this user, of root or of the directory's owner
// (directory_owner: another user's only where root named that user's run directory)
// serves it. The terminal is in raw mode on its alternate screen meanwhile, with a
// note of the node, the detach key and whether this watcher has the keys below the
// 25 rows when there is room (and in the window title): node must be fit for the
// terminal as it is.
WatchOutcome WatchNode(const std::string& socket_path, unsigned directory_owner, const std::string& node, int in,
                       int out);

// The same, on a socket already connected to a door that has been trusted.
WatchOutcome WatchConnected(Descriptor socket, const std::string& node, int in, int out);

}  // namespace vinta::platform
