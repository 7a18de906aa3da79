// A caller's bytes of any kind into the UTF-8 decoder, in pieces: ASCII comes out as
// it went in, nothing but the held bytes of a broken sequence can make the output
// longer than the input, and the pieces do not change the result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "machine/utf8_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vinta::fuzzing::Check;
  if (size == 0) return 0;
  vinta::machine::Utf8Decoder whole;
  vinta::machine::Utf8Decoder pieces;
  std::string whole_out;
  std::string piece_out;
  whole.Feed(data + 1, size - 1, whole_out);
  std::size_t piece = data[0] % 5 + 1;
  for (std::size_t at = 1; at < size; at += piece)
    pieces.Feed(data + at, at + piece <= size ? piece : size - at, piece_out);
  Check(whole_out == piece_out);
  Check(whole_out.size() <= size - 1);
  std::size_t ascii_in = 0;
  std::size_t ascii_out = 0;
  for (std::size_t at = 1; at < size; ++at) ascii_in += data[at] < 0x80;
  for (char byte : whole_out) ascii_out += static_cast<std::uint8_t>(byte) < 0x80;
  Check(ascii_in == ascii_out);
  return 0;
}
