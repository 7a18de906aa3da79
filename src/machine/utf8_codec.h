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

// Turns a UTF-8 caller's bytes into the characters the door reads, one byte each:
// a character of CP437's upper half becomes its byte, ASCII stays, and a character
// CP437 does not have is left out. Bytes that are not UTF-8 (a CP437 terminal
// after all) pass unchanged. Sequences may be split across pieces.
class Utf8Decoder {
 public:
  void Feed(const std::uint8_t* bytes, std::size_t count, std::string& out);

 private:
  void Take(std::uint8_t byte, std::string& out);
  void Finish(std::string& out);
  void GiveBackHeld(std::string& out);

  std::uint8_t held_[4] = {};
  int held_count_ = 0;
  int needed_ = 0;  // continuation bytes still to come
  char32_t character_ = 0;
};

}  // namespace vinta::machine
