#include "sys/case_free_search.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VINTA_HAVE_X86_VECTORS 1
#endif

#include "machine/ascii_case.h"

namespace vinta::sys {
namespace {

// What one search looks for, and through what.
struct Search {
  std::string_view needle;
  const unsigned char* records;
  std::size_t record_bytes;
  std::size_t count;

  std::size_t bytes() const { return record_bytes * count; }
  // The last place at which the needle could start.
  std::size_t last_start() const { return bytes() - needle.size(); }
  // How far on the vectors take the second byte they compare: a one-byte needle
  // has none, and then compares its first byte twice.
  std::size_t pair_step() const { return needle.size() > 1 ? 1 : 0; }
  unsigned char second() const { return static_cast<unsigned char>(needle[pair_step()]); }

  // The record that holds the needle at place, count when the needle is not
  // there or runs on into the next record.
  std::size_t RecordHeldAt(std::size_t place) const {
    const std::size_t record = place / record_bytes;
    if (place + needle.size() > (record + 1) * record_bytes) return count;
    for (std::size_t index = 0; index < needle.size(); ++index) {
      if (!machine::SameLetterNoCase(records[place + index], static_cast<unsigned char>(needle[index]))) {
        return count;
      }
    }
    return record;
  }
};

std::size_t ByBytes(const Search& search) {
  for (std::size_t place = 0; place <= search.last_start(); ++place) {
    const std::size_t record = search.RecordHeldAt(place);
    if (record < search.count) return record;
  }
  return search.count;
}

// The first record confirmed among the candidate places that the vector at
// offset marked (bit n for offset + n), lowest first; count when none is.
std::size_t FirstConfirmed(const Search& search, std::size_t offset, unsigned candidates) {
  for (; candidates != 0; candidates &= candidates - 1) {
    const std::size_t place = offset + static_cast<std::size_t>(__builtin_ctz(candidates));
    if (place > search.last_start()) break;
    const std::size_t record = search.RecordHeldAt(place);
    if (record < search.count) return record;
  }
  return search.count;
}

// Every vector way tests width places at once: where the byte and the next one,
// with bit 5 set in both (which folds a-z onto A-Z, and pairs a few other bytes
// such as @ and `), equal the needle's first two so folded. Candidates are rare in
// a list, and each is confirmed byte by byte. The loop runs over whole vectors;
// one vector flush with the end takes the places left (testing some again).
// Inlined into each way, so that the candidates of its own width are too.
template <std::size_t kWidth, typename Candidates>
[[gnu::always_inline]] inline std::size_t ByVectors(const Search& search, const Candidates& candidates_at) {
  const std::size_t bytes = search.bytes();
  const std::size_t step = search.pair_step();
  if (bytes < kWidth + step) return ByBytes(search);
  std::size_t offset = 0;
  for (; offset + kWidth + step <= bytes; offset += kWidth) {
    if (const unsigned found = candidates_at(offset)) {
      const std::size_t record = FirstConfirmed(search, offset, found);
      if (record < search.count) return record;
    }
  }
  if (offset > search.last_start()) return search.count;
  offset = bytes - kWidth - step;
  return FirstConfirmed(search, offset, candidates_at(offset));
}

#if defined(__SSE2__)

// The places of a 16-byte vector where the needle may start, as bits.
struct Sse2Candidates {
  explicit Sse2Candidates(const Search& search)
      : records(search.records),
        step(search.pair_step()),
        first(_mm_set1_epi8(static_cast<char>(search.needle[0] | 0x20))),
        second(_mm_set1_epi8(static_cast<char>(search.second() | 0x20))) {}

  __m128i Folded(std::size_t offset) const {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(records + offset));
    return _mm_or_si128(bytes, _mm_set1_epi8(0x20));
  }
  unsigned operator()(std::size_t offset) const {
    const __m128i here = _mm_cmpeq_epi8(Folded(offset), first);
    const __m128i next = _mm_cmpeq_epi8(Folded(offset + step), second);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(here, next)));
  }

  const unsigned char* records;
  std::size_t step;
  __m128i first, second;
};

std::size_t BySse2(const Search& search) { return ByVectors<16>(search, Sse2Candidates(search)); }

#endif

#if defined(VINTA_HAVE_X86_VECTORS)

// The places of a 32-byte vector where the needle may start, as bits. Compiled
// for AVX2 alone, and only run where the processor has it.
struct Avx2Candidates {
  [[gnu::target("avx2")]] explicit Avx2Candidates(const Search& search)
      : records(search.records),
        step(search.pair_step()),
        first(_mm256_set1_epi8(static_cast<char>(search.needle[0] | 0x20))),
        second(_mm256_set1_epi8(static_cast<char>(search.second() | 0x20))) {}

  [[gnu::target("avx2")]] __m256i Folded(std::size_t offset) const {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(records + offset));
    return _mm256_or_si256(bytes, _mm256_set1_epi8(0x20));
  }
  [[gnu::target("avx2")]] unsigned operator()(std::size_t offset) const {
    const __m256i here = _mm256_cmpeq_epi8(Folded(offset), first);
    const __m256i next = _mm256_cmpeq_epi8(Folded(offset + step), second);
    return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(here, next)));
  }

  const unsigned char* records;
  std::size_t step;
  __m256i first, second;
};

[[gnu::target("avx2")]] std::size_t ByAvx2(const Search& search) {
  return ByVectors<32>(search, Avx2Candidates(search));
}

#endif

SearchWidth FindWidest() {
#if defined(VINTA_HAVE_X86_VECTORS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return SearchWidth::kAvx2;
#endif
#if defined(__SSE2__)
  return SearchWidth::kSse2;
#else
  return SearchWidth::kBytes;
#endif
}

}  // namespace

SearchWidth WidestSearch() {
  static const SearchWidth widest = FindWidest();
  return widest;
}

std::size_t FirstRecordHolding(std::string_view needle, const unsigned char* records, std::size_t record_bytes,
                               std::size_t count, SearchWidth width) {
  if (needle.empty() || needle.size() > record_bytes || count == 0) return count;
  const Search search{needle, records, record_bytes, count};
  switch (std::min(width, WidestSearch())) {
#if defined(VINTA_HAVE_X86_VECTORS)
    case SearchWidth::kAvx2: return ByAvx2(search);
#endif
#if defined(__SSE2__)
    case SearchWidth::kSse2: return BySse2(search);
#endif
    default: return ByBytes(search);
  }
}

}  // namespace vinta::sys
