// The door's own telnet commands (its opening offers, its answers to the client)
// that the socket had no room for yet. A client that keeps asking and never reads
// would otherwise make the door wait on its answers: so they wait here instead,
// few and bounded, and go out ahead of the door's next bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vinta::machine {

class TelnetBacklog {
 public:
  // More than the opening and an answer for every option a client really uses.
  static constexpr std::size_t kMostBytes = 256;

  // Adds whole three-byte commands (IAC verb option), as TelnetFilter writes them.
  // A command that says again what the last one waiting for the same option and
  // side already says is not added: a request repeated a thousand times gets one
  // answer. Commands beyond kMostBytes are dropped.
  void Add(std::string_view commands);
  // The bytes still to go, in order; the first may be the rest of a command that
  // went out in part, which must be finished before anything else is sent.
  std::string_view Unsent() const { return bytes_; }
  void Sent(std::size_t count);
  bool empty() const { return bytes_.empty(); }

 private:
  bool SaysAgain(std::string_view command) const;

  std::string bytes_;
  std::size_t partial_ = 0;  // how many bytes at the front are the rest of a command begun
};

}  // namespace vinta::machine
