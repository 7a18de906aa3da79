#include "sys/string_helpers.h"

#include <cstring>

#include "platform/ascii_case.h"

namespace vinta::sys {
namespace {

using platform::SameLetterNoCase;

bool IsBlank(unsigned char byte) { return byte <= 32; }

bool IsLetter(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

bool MatchesAt(const unsigned char* haystack, const unsigned char* needle, std::size_t length) {
  for (std::size_t index = 0; index < length; ++index) {
    if (!SameLetterNoCase(haystack[index], needle[index])) return false;
  }
  return true;
}

// Sixteen bytes at a time, in whatever vector registers the machine has.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kBlockBytes = sizeof(Block);

Block LoadBlock(const unsigned char* bytes) {
  Block block;
  std::memcpy(&block, bytes, sizeof block);
  return block;
}

template <typename Mask>
bool AnySet(Mask mask) {
  std::uint64_t halves[2];
  std::memcpy(halves, &mask, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

std::string_view WithoutBlankEnds(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The list searches call this once per 79-byte record, or once per block of them,
// so it tests sixteen starting places at once. A place is a candidate when the
// needle's first two bytes match with bit 5 set on both sides: that folds a-z onto
// A-Z, and pairs a few other bytes too (@ and `), so each candidate is confirmed
// byte by byte.
std::size_t FindNoCaseAt(std::string_view needle, std::string_view haystack, std::size_t from) {
  const std::size_t length = needle.size();
  if (haystack.size() < length || from > haystack.size() - length) return std::string_view::npos;
  const std::size_t last_start = haystack.size() - length;
  const unsigned char* hay = Bytes(haystack);
  const unsigned char* wanted = Bytes(needle);
  if (length < 2 || haystack.size() - from < kBlockBytes + 1) {
    for (std::size_t start = from; start <= last_start; ++start) {
      if (MatchesAt(hay + start, wanted, length)) return start;
    }
    return std::string_view::npos;
  }
  const unsigned char first = wanted[0] | 0x20;
  const unsigned char second = wanted[1] | 0x20;
  // The last block overlaps the one before it: looking at a place twice is harmless.
  const std::size_t final_block = haystack.size() - kBlockBytes - 1;
  for (std::size_t block = from; block <= last_start; block += kBlockBytes) {
    if (block > final_block) block = final_block;
    const auto hits = ((LoadBlock(hay + block) | 0x20) == first) &
                      ((LoadBlock(hay + block + 1) | 0x20) == second);
    if (AnySet(hits)) {
      for (std::size_t lane = 0; lane < kBlockBytes && block + lane <= last_start; ++lane) {
        if (hits[lane] && MatchesAt(hay + block + lane, wanted, length)) return block + lane;
      }
    }
    if (block == final_block) break;
  }
  return std::string_view::npos;
}

void FindNoCase(std::string_view needle, std::string_view haystack, std::int16_t& result) {
  const std::string_view wanted = WithoutBlankEnds(needle);
  result = !wanted.empty() && FindNoCaseAt(wanted, haystack, 0) != std::string_view::npos ? -1 : 0;
}

void TrimBlanks(std::string& text, std::int16_t mode, std::int16_t& new_length) {
  std::size_t count = text.size();
  if (mode & 2) {
    while (count > 0 && IsBlank(text[count - 1])) --count;
  }
  if ((mode & 1) && count > 0) {
    std::size_t skipped = 0;
    while (skipped < count && IsBlank(text[skipped])) ++skipped;
    count -= skipped;
    if (skipped > 0) std::memmove(text.data(), text.data() + skipped, count);
  }
  new_length = static_cast<std::int16_t>(count);
}

void UpperCase(std::string& text) {
  for (char& byte : text) byte = static_cast<char>(platform::UpperAscii(byte));
}

void CapitalizeWords(std::string& text) {
  bool inside_word = false;
  for (char& byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (IsLetter(code)) {
      byte = static_cast<char>(inside_word ? code | 0x20 : code & ~0x20);
      inside_word = true;
    } else {
      inside_word = false;
    }
  }
}

}  // namespace vinta::sys
