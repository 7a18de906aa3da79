#include "machine/utf8_codec.h"

#include "machine/cp437.h"

namespace vinta::machine {
namespace {

// The smallest character each length may encode: anything below is an overlong form.
constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
constexpr char32_t kByteOrderMark = 0xFEFF;

}  // namespace

bool IsUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

int Utf8ContinuationsAfter(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

bool IsUtf8Character(char32_t character, int length) {
  return character >= kSmallest[length - 1] && character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF);
}

void AppendCp437AsUtf8(std::string& out, std::string_view cp437) {
  for (char byte : cp437) {
    auto code = static_cast<std::uint8_t>(byte);
    if (code < 0x80) {
      out += byte;
    } else {
      AppendUtf8(out, Cp437ToUnicode(code));
    }
  }
}

void Utf8Decoder::Feed(const std::uint8_t* bytes, std::size_t count, std::string& out) {
  for (std::size_t i = 0; i < count; ++i) Take(bytes[i], out);
}

void Utf8Decoder::Take(std::uint8_t byte, std::string& out) {
  if (needed_ > 0) {
    if (IsUtf8Continuation(byte)) {
      held_[held_count_++] = byte;
      character_ = character_ << 6 | (byte & 0x3F);
      if (--needed_ == 0) Finish(out);
      return;
    }
    GiveBackHeld(out);
  }
  int continuations = byte < 0x80 ? 0 : Utf8ContinuationsAfter(byte);
  if (continuations <= 0) {
    out += static_cast<char>(byte);
    return;
  }
  held_[0] = byte;
  held_count_ = 1;
  needed_ = continuations;
  character_ = byte & (0x3F >> continuations);
}

void Utf8Decoder::Finish(std::string& out) {
  if (!IsUtf8Character(character_, held_count_)) {
    GiveBackHeld(out);
    return;
  }
  held_count_ = 0;
  if (character_ == kByteOrderMark) return;
  if (auto byte = UnicodeToCp437High(character_)) {
    out += static_cast<char>(*byte);
  } else {
    out += unmapped_;
  }
}

// A sequence that broke off was no UTF-8: its bytes are the caller's as they came.
void Utf8Decoder::GiveBackHeld(std::string& out) {
  out.append(reinterpret_cast<const char*>(held_), static_cast<std::size_t>(held_count_));
  held_count_ = 0;
  needed_ = 0;
}

}  // namespace vinta::machine
