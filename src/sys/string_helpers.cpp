#include "sys/string_helpers.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ascii_case.h"

namespace vinta::sys {
namespace {

using platform::SameLetterNoCase;

bool IsBlank(unsigned char byte) { return byte <= 32; }

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string_view WithoutOuterBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string_view(text.data() + begin, end - begin);
}

bool MatchesAt(const unsigned char* haystack, const unsigned char* needle, std::size_t length) {
  for (std::size_t index = 0; index < length; ++index) {
    if (!SameLetterNoCase(haystack[index], needle[index])) return false;
  }
  return true;
}

bool ContainsPlaceByPlace(std::string_view needle, std::string_view haystack) {
  for (std::size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
    if (MatchesAt(Bytes(haystack) + start, Bytes(needle), needle.size())) return true;
  }
  return false;
}

#if defined(__SSE2__)

constexpr std::size_t kBlockBytes = 16;

__m128i LoadBlock(const unsigned char* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// The needle's first two bytes, each repeated over a block, with bit 5 set.
struct NeedleStart {
  explicit NeedleStart(std::string_view needle)
      : first(_mm_set1_epi8(static_cast<char>(needle[0] | 0x20))),
        second(_mm_set1_epi8(static_cast<char>(needle[1] | 0x20))) {}
  __m128i first;
  __m128i second;
};

// Bit 5 set in every byte, which folds a-z onto A-Z.
__m128i Folded(__m128i block) { return _mm_or_si128(block, _mm_set1_epi8(0x20)); }

// The places of a block where the needle may start: the block's byte and the
// byte after it (both folded) match the needle's first two bytes. Folding pairs
// a few other bytes too (@ and `), so every candidate still needs confirming.
__m128i CandidatesOf(__m128i block, __m128i following, const NeedleStart& start) {
  return _mm_and_si128(_mm_cmpeq_epi8(block, start.first), _mm_cmpeq_epi8(following, start.second));
}

// The bytes one place on from block, the first of next coming in at the end.
__m128i Following(__m128i block, __m128i next) {
  return _mm_or_si128(_mm_srli_si128(block, 1), _mm_slli_si128(next, 15));
}

// Calls visit(offset, candidates) for the blocks at multiples of 16 and for one
// block flush with the end, until visit returns true. Each block is loaded once,
// in the very pieces that a record has just been copied in, and the bytes one
// place on are shifted together in registers: loads that straddle two recent
// stores would stall the processor on every record. The last place of the last
// whole block, whose next byte is not at hand (a zero shifted in matches no
// folded byte), is tested again in the final block.
template <typename Visit>
void VisitBlocks(std::string_view haystack, const NeedleStart& start, Visit visit) {
  const unsigned char* hay = Bytes(haystack);
  const std::size_t last_whole = haystack.size() / kBlockBytes - 1;
  __m128i block = Folded(LoadBlock(hay));
  for (std::size_t index = 0; index < last_whole; ++index) {
    const __m128i next = Folded(LoadBlock(hay + (index + 1) * kBlockBytes));
    if (visit(index * kBlockBytes, CandidatesOf(block, Following(block, next), start))) return;
    block = next;
  }
  if (visit(last_whole * kBlockBytes, CandidatesOf(block, _mm_srli_si128(block, 1), start))) return;
  if (haystack.size() % kBlockBytes != 0) {
    const std::size_t offset = haystack.size() - kBlockBytes;
    const __m128i last = Folded(LoadBlock(hay + offset));
    visit(offset, CandidatesOf(last, _mm_srli_si128(last, 1), start));
  }
}

// Confirms candidates byte by byte. Kept out of line: the list searches seldom
// get here, and the pass that needs none stays lean.
[[gnu::noinline]] bool ConfirmCandidates(std::string_view needle, std::string_view haystack) {
  const NeedleStart start(needle);
  const std::size_t last_start = haystack.size() - needle.size();
  bool found = false;
  VisitBlocks(haystack, start, [&](std::size_t offset, __m128i candidates) {
    for (auto bits = static_cast<unsigned>(_mm_movemask_epi8(candidates)); bits != 0;
         bits &= bits - 1) {
      const std::size_t place = offset + static_cast<std::size_t>(__builtin_ctz(bits));
      if (place <= last_start && MatchesAt(Bytes(haystack) + place, Bytes(needle), needle.size())) {
        found = true;
        break;
      }
    }
    return found;
  });
  return found;
}

// The list searches call this once per 79-byte record, so it tests sixteen
// starting places at once. Most records hold no candidate at all: a first pass
// only gathers the candidates of every block, without a branch per block.
bool ContainsNoCase(std::string_view needle, std::string_view haystack) {
  if (haystack.size() < needle.size()) return false;
  if (needle.size() < 2 || haystack.size() < kBlockBytes) {
    return ContainsPlaceByPlace(needle, haystack);
  }
  const NeedleStart start(needle);
  __m128i any = _mm_setzero_si128();
  VisitBlocks(haystack, start, [&](std::size_t, __m128i candidates) {
    any = _mm_or_si128(any, candidates);
    return false;
  });
  return _mm_movemask_epi8(any) != 0 && ConfirmCandidates(needle, haystack);
}

#else

bool ContainsNoCase(std::string_view needle, std::string_view haystack) {
  return ContainsPlaceByPlace(needle, haystack);
}

#endif

}  // namespace

void FindNoCase(std::string_view needle, std::string_view haystack, std::int16_t& result) {
  const std::string_view wanted = WithoutOuterBlanks(needle);
  result = !wanted.empty() && ContainsNoCase(wanted, haystack) ? -1 : 0;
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

std::string Trimmed(std::string_view text) { return std::string(WithoutOuterBlanks(text)); }

void UpperCase(std::string& text) {
  for (char& byte : text) byte = static_cast<char>(platform::UpperAscii(byte));
}

void CapitalizeWords(std::string& text) {
  bool inside_word = false;
  for (char& byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (platform::IsAsciiLetter(code)) {
      byte = static_cast<char>(inside_word ? code | 0x20 : code & ~0x20);
      inside_word = true;
    } else {
      inside_word = false;
    }
  }
}

}  // namespace vinta::sys
