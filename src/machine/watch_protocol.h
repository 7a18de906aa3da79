// The messages between a door and the sysop's watchers on the node's socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vinta::machine::watch {

// What a message is. From the door: kWelcome (payload "keys" or "view"), kFrame
// (terminal bytes that bring the watcher's screen up to date), kKeys (this watcher
// now has the keys), kEnded (how the session ended), kRefused (why the door will not
// serve this connection). From a watcher: kTyped (key bytes as its terminal sent
// them), kRepaint (paint the whole screen again).
enum class Kind : char {
  kWelcome = 'W',
  kFrame = 'F',
  kKeys = 'K',
  kEnded = 'E',
  kRefused = 'X',
  kTyped = 'T',
  kRepaint = 'R',
};

// A message larger than this is a broken peer, not a message.
inline constexpr std::size_t kLargestPayload = 1 << 20;

struct Message {
  Kind kind;
  std::string payload;
};

// A message as bytes: its kind, the payload's length in four bytes (most significant
// first), the payload.
std::string Encode(Kind kind, std::string_view payload);

// Collects received bytes and takes whole messages out of them.
class Reader {
 public:
  void Feed(const char* bytes, std::size_t count) { pending_.append(bytes, count); }
  // The next whole message, none while it has not all arrived.
  std::optional<Message> Next();
  // The peer sent something that is no message (a length beyond kLargestPayload).
  bool broken() const { return broken_; }

 private:
  std::string pending_;
  bool broken_ = false;
};

}  // namespace vinta::machine::watch
