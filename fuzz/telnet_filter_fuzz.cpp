// Bytes of any kind from a telnet client, fed in pieces of any size: the filter never
// gives more data than it was fed, its replies are whole negotiation commands, and
// feeding the same bytes in one piece gives the same data and replies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "machine/telnet_filter.h"

namespace {

using vinta::fuzzing::Check;
using vinta::machine::TelnetFilter;

bool WholeCommands(const std::string& replies) {
  if (replies.size() % 3 != 0) return false;
  for (std::size_t at = 0; at < replies.size(); at += 3) {
    auto verb = static_cast<std::uint8_t>(replies[at + 1]);
    if (static_cast<std::uint8_t>(replies[at]) != 255 || verb < 251) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  auto newlines = data[0] & 1 ? TelnetFilter::Newlines::kStream : TelnetFilter::Newlines::kEnter;
  TelnetFilter whole;
  TelnetFilter pieces;
  for (TelnetFilter* filter : {&whole, &pieces}) {
    filter->Opening();
    filter->SetNewlines(newlines);
  }
  std::string whole_data, whole_replies, piece_data, piece_replies;
  whole.Feed(data + 1, size - 1, whole_data, whole_replies);
  // The first byte also picks the length of the pieces.
  std::size_t piece = data[0] % 7 + 1;
  for (std::size_t at = 1; at < size; at += piece) {
    std::size_t length = at + piece <= size ? piece : size - at;
    pieces.Feed(data + at, length, piece_data, piece_replies);
  }
  Check(whole_data.size() <= size - 1);
  Check(WholeCommands(whole_replies));
  Check(whole_data == piece_data);
  Check(whole_replies == piece_replies);
  return 0;
}
