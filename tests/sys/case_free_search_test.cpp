/*
 * Checks a case-insensitive search over fixed-size records at each vector width the processor can
 * run. A slow reference scan gives the expected record for random data, while hand-placed texts
 * check record boundaries and degenerate sizes. A result equal to the record count means that no
 * record holds the text.
 */
#include "sys/case_free_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vinta::sys {
namespace {

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Every way of searching that this processor can run.
std::vector<SearchWidth> RunnableWidths() {
  std::vector<SearchWidth> widths;
  for (SearchWidth width : {SearchWidth::kBytes, SearchWidth::kSse2, SearchWidth::kAvx2}) {
    // The comparison relies on the enumerators rising from the narrowest width to the widest.
    if (width <= WidestSearch()) widths.push_back(width);
  }
  return widths;
}

// The search as its definition reads: each record in turn, each place of it.
std::size_t FirstHoldingPlaceByPlace(const std::string& needle, const std::string& records, std::size_t record_bytes) {
  // Folding covers ASCII letters alone: 'a' (97) becomes 65, while \xE9 and \xC9 stay different.
  auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
  const std::size_t count = records.size() / record_bytes;
  // Without this an empty needle would match at the first place of record 0.
  if (needle.empty()) return count;
  for (std::size_t record = 0; record < count; ++record) {
    const std::string text = records.substr(record * record_bytes, record_bytes);
    // The sum stays on the left because subtracting a longer needle from the unsigned size would
    // wrap.
    for (std::size_t place = 0; place + needle.size() <= text.size(); ++place) {
      std::size_t index = 0;
      while (index < needle.size() && fold(needle[index]) == fold(text[place + index])) ++index;
      if (index == needle.size()) return record;
    }
  }
  return count;
}

TEST(CaseFreeSearch, EveryWidthAgreesWithThePlainScanOnNearMisses) {
  // The fixed seed repeats the same cases on every run, so a failure can be reproduced.
  std::mt19937 random(19931224);
  // '@' and '`', '[' and '{', and \xC9 and \xE9 differ by 32 just as letter cases do, so a search
  // that merely ignored that bit would match them wrongly.
  const std::string alphabet = "aAbB@`[{\xE9\xC9 ";
  auto text = [&](std::size_t length) {
    std::string made;
    for (std::size_t i = 0; i < length; ++i) made += alphabet[random() % alphabet.size()];
    return made;
  };
  // The lengths lie around 16 and 32, the bytes in an SSE2 and an AVX2 register, where tail
  // handling changes.
  const std::size_t record_lengths[] = {1, 2, 15, 16, 17, 31, 32, 33, 64, 79};
  const std::size_t counts[] = {1, 2, 3, 7, 250};
  for (int round = 0; round < 4000; ++round) {
    const std::size_t record_bytes = record_lengths[random() % std::size(record_lengths)];
    const std::size_t count = counts[random() % std::size(counts)];
    const std::string needle = text(1 + random() % 4);
    const std::string records = text(record_bytes * count);
    const std::size_t expected = FirstHoldingPlaceByPlace(needle, records, record_bytes);
    for (SearchWidth width : RunnableWidths()) {
      EXPECT_EQ(FirstRecordHolding(needle, Bytes(records), record_bytes, count, width), expected)
          << "width " << static_cast<int>(width) << ": " << needle << " in " << count << " x " << record_bytes;
    }
  }
}

// A text that runs from one record into the next is in neither; the first record
// that holds it wholly is the answer, wherever it lies in a block of 250.
TEST(CaseFreeSearch, OnlyATextWhollyInsideOneRecordCounts) {
  constexpr std::size_t kRecord = 79;
  for (SearchWidth width : RunnableWidths()) {
    for (std::size_t target : {std::size_t{0}, std::size_t{1}, std::size_t{124}, std::size_t{249}}) {
      // Place 73 is the last that fits, as 73 + 6 = 79; place 31 makes the text cross offset 32.
      for (std::size_t place : {std::size_t{0}, std::size_t{31}, std::size_t{73}}) {
        std::string block(kRecord * 250, '.');
        // For targets 124 and 249 this decoy lies before the real match, so a search blind to
        // record ends would answer 99.
        block.replace(kRecord * 100 - 3, 6, "VINTAG");  // across records 99 and 100
        block.replace(target * kRecord + place, 6, "vIntaG");
        const std::size_t expected = target;
        EXPECT_EQ(FirstRecordHolding("Vintag", Bytes(block), kRecord, 250, width), expected)
            << static_cast<int>(width) << " " << target << " " << place;
      }
      std::string straddling(kRecord * 250, '.');
      straddling.replace(kRecord * 100 - 3, 6, "VINTAG");
      EXPECT_EQ(FirstRecordHolding("vintag", Bytes(straddling), kRecord, 250, width), 250u);
    }
  }
}

TEST(CaseFreeSearch, AnEmptyOrOverlongTextIsInNoRecord) {
  const std::string records(79 * 3, 'a');
  for (SearchWidth width : RunnableWidths()) {
    EXPECT_EQ(FirstRecordHolding("", Bytes(records), 79, 3, width), 3u);
    // The records together are 237 equal letters, so 80 of them would be found if a match could
    // cross a record's end.
    EXPECT_EQ(FirstRecordHolding(std::string(80, 'a'), Bytes(records), 79, 3, width), 3u);
    EXPECT_EQ(FirstRecordHolding("a", Bytes(records), 79, 0, width), 0u);
  }
}

}  // namespace
}  // namespace vinta::sys
