#include "machine/capped_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/memory_bytes.h"

namespace vinta::machine {
namespace {

// Every read until the end or a failure: "N:line" for a line, "N:long" for one
// over the cap, then "end" or "failed".
std::vector<std::string> Reads(const std::string& bytes, std::size_t cap,
                               std::optional<std::size_t> fail_after = std::nullopt) {
  testing::MemoryBytes source(bytes, fail_after);
  CappedLines lines(source, cap);
  std::vector<std::string> reads;
  std::string line;
  for (;;) {
    const LineRead got = lines.Next(line);
    const std::string number = std::to_string(lines.number()) + ":";
    if (got == LineRead::kLine) reads.push_back(number + line);
    if (got == LineRead::kTooLong) reads.push_back(number + "long" + (line.empty() ? "" : " holding " + line));
    if (got == LineRead::kEnd) reads.emplace_back("end");
    if (got == LineRead::kFailed) reads.emplace_back("failed");
    if (got == LineRead::kEnd || got == LineRead::kFailed) return reads;
  }
}

TEST(CappedLines, EndsLinesAtCrLfOrEitherAloneAndTheTextAtCode26) {
  struct Case {
    std::string bytes;
    std::vector<std::string> reads;
  } cases[] = {
      {"", {"end"}},
      {"a\r\nb\nc\rd", {"1:a", "2:b", "3:c", "4:d", "end"}},
      {"a\r\r\n\n", {"1:a", "2:", "3:", "end"}},
      {std::string("tab\there\0nul", 12), {std::string("1:tab\there\0nul", 14), "end"}},
      {"a\nb\x1a"
       "c\nd\n",
       {"1:a", "2:b", "end"}},
      {"a\n\x1a", {"1:a", "end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Reads(c.bytes, 16, std::nullopt), c.reads) << c.bytes;
}

TEST(CappedLines, ALineOverTheCapIsPassedOverWholeAndTheNextIsRead) {
  EXPECT_EQ(Reads("1234\n12345\nok", 4), (std::vector<std::string>{"1:1234", "2:long holding 1234", "3:ok", "end"}));
  // Far longer than a buffer: only its start is kept, and a CR LF split between
  // two reads of the source is one line end.
  const std::string huge = "[" + std::string(200 * 1024 - 2, 'x');
  const std::string start = "long holding [xxx";
  EXPECT_EQ(Reads(huge + "\r\nnext\r\n", 4), (std::vector<std::string>{"1:" + start, "2:next", "end"}));
  EXPECT_EQ(Reads(huge, 4), (std::vector<std::string>{"1:" + start, "end"})) << "a last line without its end";
}

TEST(CappedLines, AFailedReadIsNeverTakenForTheEnd) {
  EXPECT_EQ(Reads("a\nbc\nd\n", 16, 3), (std::vector<std::string>{"1:a", "failed"}));
}

}  // namespace
}  // namespace vinta::machine
