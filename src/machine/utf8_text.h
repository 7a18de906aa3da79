// A sysop's text file written in UTF-8 (by a Linux editor) and the door, which
// shows CP437: whether a file is UTF-8, and its text as CP437.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/byte_source.h"
#include "machine/utf8_codec.h"

namespace vinta::machine {

// Whether a text is UTF-8 rather than CP437: every byte before its end mark (code
// 26) belongs to a well-formed UTF-8 sequence, the last one is whole, and at least
// one is longer than a byte (ASCII alone reads the same either way). CP437 text
// with letters or frames above 127 almost never passes: its bytes in 128-255 seldom
// pair up as sequences, let alone all of them.
class Utf8TextCheck {
 public:
  // Looks at the next bytes of the text. False once the verdict is settled (a byte
  // that is no UTF-8, or the end mark), so that no more need be read.
  bool Feed(const std::uint8_t* bytes, std::size_t count);
  bool IsUtf8() const { return !broken_ && needed_ == 0 && beyond_ascii_; }

 private:
  void Take(std::uint8_t byte);

  bool broken_ = false;
  bool ended_ = false;
  bool beyond_ascii_ = false;
  int length_ = 0;  // bytes of the sequence under way
  int needed_ = 0;  // its continuation bytes still to come
  char32_t character_ = 0;
};

// Reads a text to its end (or end mark) and tells whether it is UTF-8. A read that
// fails ends the look: the verdict is on the bytes before it, and the reader of the
// text meets the failure in its turn.
bool IsUtf8Text(ByteSource& text);

// The bytes of a UTF-8 text as CP437, one byte for each character: a character
// CP437 lacks becomes "?". A failed read of the text fails this read.
class Cp437FromUtf8 : public ByteSource {
 public:
  explicit Cp437FromUtf8(ByteSource& utf8) : utf8_(utf8) {}
  std::optional<std::size_t> Read(std::uint8_t* buffer, std::size_t count) override;

 private:
  // Decodes the next piece of the text; false when it failed.
  bool Decode(std::size_t count);

  ByteSource& utf8_;
  Utf8Decoder decoder_{"?"};
  std::vector<std::uint8_t> raw_;
  std::string decoded_;  // decoded bytes not yet handed out start at handed_
  std::size_t handed_ = 0;
  bool ended_ = false;
};

}  // namespace vinta::machine
