#include "machine/utf8_text.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "machine/text_reader.h"

namespace vinta::machine {
namespace {

constexpr std::size_t kLookBytes = std::size_t{64} * 1024;

// The first byte at or after at that is above 127 or the end mark, or end. Most
// of a text is ASCII: where the processor can, 32 bytes are tested at once, so that
// looking at a list of a million lines costs little beside converting it.
const std::uint8_t* SkipAscii(const std::uint8_t* at, const std::uint8_t* end) {
#if defined(__SSE2__)
  const __m128i mark = _mm_set1_epi8(static_cast<char>(kDosEndOfFile));
  for (; end - at >= 32; at += 32) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    // A byte above 127 has its high bit; the mark compares to all ones.
    const __m128i marks = _mm_or_si128(_mm_cmpeq_epi8(first, mark), _mm_cmpeq_epi8(second, mark));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(first, second), marks)) != 0) break;
  }
#endif
  while (at < end && *at < 0x80 && *at != kDosEndOfFile) ++at;
  return at;
}

}  // namespace

bool Utf8TextCheck::Feed(const std::uint8_t* bytes, std::size_t count) {
  const std::uint8_t* end = bytes + count;
  for (const std::uint8_t* at = bytes; at < end && !broken_ && !ended_; ++at) {
    if (needed_ == 0) {
      at = SkipAscii(at, end);
      if (at == end) break;
    }
    if (*at == kDosEndOfFile) {
      ended_ = true;
    } else {
      Take(*at);
    }
  }
  return !broken_ && !ended_;
}

void Utf8TextCheck::Take(std::uint8_t byte) {
  if (needed_ > 0) {
    if (!IsUtf8Continuation(byte)) {
      broken_ = true;
      return;
    }
    character_ = character_ << 6 | (byte & 0x3F);
    ++length_;
    if (--needed_ == 0) {
      broken_ = !IsUtf8Character(character_, length_);
      beyond_ascii_ = true;
    }
    return;
  }
  needed_ = Utf8ContinuationsAfter(byte);
  if (needed_ < 0) {
    broken_ = true;
    return;
  }
  length_ = 1;
  character_ = byte & (0x3F >> needed_);
}

bool IsUtf8Text(ByteSource& text) {
  Utf8TextCheck check;
  std::vector<std::uint8_t> buffer(kLookBytes);
  for (;;) {
    const std::optional<std::size_t> got = text.Read(buffer.data(), buffer.size());
    if (!got || *got == 0 || !check.Feed(buffer.data(), *got)) return check.IsUtf8();
  }
}

std::optional<std::size_t> Cp437FromUtf8::Read(std::uint8_t* buffer, std::size_t count) {
  if (count == 0) return 0;
  // A piece may decode to nothing yet (a sequence it breaks off in): the next follows.
  while (handed_ == decoded_.size() && !ended_) {
    if (!Decode(count)) return std::nullopt;
  }
  const std::size_t given = std::min(count, decoded_.size() - handed_);
  std::memcpy(buffer, decoded_.data() + handed_, given);
  handed_ += given;
  return given;
}

bool Cp437FromUtf8::Decode(std::size_t count) {
  decoded_.clear();
  handed_ = 0;
  raw_.resize(count);
  const std::optional<std::size_t> got = utf8_.Read(raw_.data(), count);
  if (!got) return false;
  if (*got == 0) {
    decoder_.End(decoded_);
    ended_ = true;
  } else {
    decoder_.Feed(raw_.data(), *got, decoded_);
  }
  return true;
}

}  // namespace vinta::machine
