// A UTF-8 caller's bytes and the door's CP437: the stored texts go out as their
// Unicode glyphs and typed characters come in as CP437 bytes. No I/O.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vinta::machine {

// Appends CP437 bytes for a UTF-8 terminal: 128-255 as the characters they show;
// 0-127 (ASCII, and the controls and escape sequences) unchanged.
void AppendCp437AsUtf8(std::string& out, std::string_view cp437);

// The rules of UTF-8's sequences, for the decoder and for the look at a whole file.
bool IsUtf8Continuation(std::uint8_t byte);
// The continuation bytes a lead byte announces; -1 for a byte that cannot lead.
int Utf8ContinuationsAfter(std::uint8_t lead);
// True when a sequence of length bytes that encodes character is its shortest form
// and a Unicode scalar value (no surrogate, nothing beyond U+10FFFF).
bool IsUtf8Character(char32_t character, int length);

// Turns UTF-8 into the characters the door reads, one byte each: a character of
// CP437's upper half becomes its byte, ASCII stays, a byte order mark (invisible)
// is left out, and any other character CP437 does not have becomes unmapped (a
// typed one is left out). Bytes that are not UTF-8 (a CP437 terminal after all)
// pass unchanged. Sequences may be split across pieces.
class Utf8Decoder {
 public:
  explicit Utf8Decoder(std::string_view unmapped = {}) : unmapped_(unmapped) {}
  void Feed(const std::uint8_t* bytes, std::size_t count, std::string& out);
  // The bytes are over: a sequence they broke off in is given back as it came.
  void End(std::string& out) { GiveBackHeld(out); }

 private:
  void Take(std::uint8_t byte, std::string& out);
  void Finish(std::string& out);
  void GiveBackHeld(std::string& out);

  std::string unmapped_;
  std::uint8_t held_[4] = {};
  int held_count_ = 0;
  int needed_ = 0;  // continuation bytes still to come
  char32_t character_ = 0;
};

}  // namespace vinta::machine
