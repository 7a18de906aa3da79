// A sysop's file of any bytes, looked at and read as UTF-8 in pieces of any size:
// the pieces change neither the verdict nor the CP437 text, and a file taken for
// UTF-8 gives one byte for each of its characters, a byte order mark aside.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "machine/utf8_text.h"

namespace {

// The bytes given, at most piece of them at a time.
class Pieces : public vinta::machine::ByteSource {
 public:
  Pieces(const std::uint8_t* data, std::size_t size, std::size_t piece) : data_(data), size_(size), piece_(piece) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override {
    const std::size_t given = std::min({count, piece_, size_ - at_});
    std::memcpy(buffer, data_ + at_, given);
    at_ += given;
    return given;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

std::string Cp437Of(const std::uint8_t* data, std::size_t size, std::size_t piece) {
  Pieces utf8(data, size, piece);
  vinta::machine::Cp437FromUtf8 source(utf8);
  std::string text;
  std::uint8_t buffer[7];
  for (;;) {
    const std::optional<std::size_t> got = source.Read(buffer, sizeof buffer);
    vinta::fuzzing::Check(got.has_value());
    if (*got == 0) return text;
    text.append(reinterpret_cast<const char*>(buffer), *got);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vinta::fuzzing::Check;
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 5 + 1;
  ++data;
  --size;
  Pieces whole(data, size, size + 1);
  Pieces in_pieces(data, size, piece);
  const bool utf8 = vinta::machine::IsUtf8Text(whole);
  Check(vinta::machine::IsUtf8Text(in_pieces) == utf8);
  const std::string text = Cp437Of(data, size, size + 1);
  Check(Cp437Of(data, size, piece) == text);
  if (utf8 && std::memchr(data, 26, size) == nullptr &&
      std::string_view(reinterpret_cast<const char*>(data), size).find("\xef\xbb\xbf") == std::string_view::npos) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < size; ++at) characters += (data[at] & 0xC0) != 0x80;
    Check(text.size() == characters);
  }
  return 0;
}
