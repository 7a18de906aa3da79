// Finding a text in list records without regard to the case of a-z, with the
// widest vector instructions that the processor offers.
#pragma once

#include <cstddef>
#include <string_view>

namespace vinta::sys {

// The ways the search can go, narrowest first: a byte at a time, sixteen bytes
// (SSE2) or thirty-two (AVX2) at a time. All give the same answers.
enum class SearchWidth { kBytes, kSse2, kAvx2 };

// The widest way that this processor runs, found out once.
SearchWidth WidestSearch();

// The index of the first of count records, each record_bytes long and laid end
// to end from records, that holds needle wholly inside it, folding only a-z onto
// A-Z; count when none does. An empty needle is held by none.
std::size_t FirstRecordHolding(std::string_view needle, const unsigned char* records, std::size_t record_bytes,
                               std::size_t count, SearchWidth width = WidestSearch());

}  // namespace vinta::sys
