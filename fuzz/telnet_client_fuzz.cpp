// Bytes of any kind from a listed board, fed in pieces of any size: the client never
// gives more data than it was fed, its answers stay bounded by what it was fed,
// and feeding the same bytes in one piece gives the same data and answers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "machine/telnet_client.h"

namespace {

using vinta::fuzzing::Check;
using vinta::machine::TelnetClient;

// The longest answer to one command: the terminal type to a request of six bytes,
// and the window size to the three of an agreement.
constexpr std::size_t kMostAnswerPerByte = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  TelnetClient whole(80, 25);
  TelnetClient pieces(80, 25);
  std::string whole_data, whole_replies, piece_data, piece_replies;
  whole.Feed(data + 1, size - 1, whole_data, whole_replies);
  // The first byte picks the length of the pieces.
  const std::size_t piece = data[0] % 7 + 1;
  for (std::size_t at = 1; at < size; at += piece) {
    const std::size_t length = at + piece <= size ? piece : size - at;
    pieces.Feed(data + at, length, piece_data, piece_replies);
  }
  Check(whole_data.size() <= size - 1);
  Check(whole_replies.size() <= (size - 1) * kMostAnswerPerByte);
  Check(whole_data == piece_data);
  Check(whole_replies == piece_replies);
  return 0;
}
