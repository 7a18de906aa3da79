// The details read a block at a time give what the whole text gives: the joins
// of the blocks (a line across two, a CR LF split between them, a line longer
// than a block) change no entry, and damage or a failed read is found where it is.
#include "lists/details_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/memory_bytes.h"

namespace vinta::lists {
namespace {

constexpr std::size_t kBlock = std::size_t{64} * 1024;

struct ReadInBlocks {
  std::vector<std::string> lines;  // each entry as DetailsLine writes it
  DetailsReader::Read last = DetailsReader::Read::kEntry;
  std::string damage;
};

ReadInBlocks ReadAll(const std::string& text, std::optional<std::size_t> fail_after = std::nullopt) {
  testing::MemoryBytes bytes(text, fail_after);
  DetailsReader reader(bytes);
  ReadInBlocks read;
  DetailsView entry;
  while ((read.last = reader.Next(entry)) == DetailsReader::Read::kEntry)
    read.lines.push_back(DetailsLine(WithTexts<std::string>(entry)));
  read.damage = reader.damage();
  EXPECT_EQ(reader.entries(), read.lines.size());
  return read;
}

std::vector<std::string> WholeRead(const std::string& text) {
  std::vector<std::string> lines;
  for (const BoardDetails& board : ReadDetails(text).boards) lines.push_back(DetailsLine(board));
  return lines;
}

BoardDetails Board(int number, std::size_t comment_bytes = 0) {
  BoardDetails board;
  board.name = "Board \\ " + std::to_string(number) + "\ttab";
  board.telnet = "bbs" + std::to_string(number) + ".example.org:23";
  board.comment = std::string(comment_bytes, 'c');
  board.listed = "2027-01-04";
  board.tries = number;
  return board;
}

// Lines of boards up to past the first block, the last line end at the block's
// last byte but one, so that a CR LF there is split between two reads.
std::string LinesAcrossTheBlock(const std::string& line_end) {
  std::string text = DetailsHeader();
  for (int number = 0; text.size() < kBlock - 200; ++number) {
    std::string line = DetailsLine(Board(number));
    text += line.substr(0, line.size() - 1) + line_end;
  }
  // A board whose line ends exactly at the block's end, then two more.
  const std::string last = DetailsLine(Board(1));
  const std::string filler(kBlock - text.size() - last.size(), 'f');
  text += last.substr(0, last.size() - 1) + filler + line_end;
  text += DetailsLine(Board(2)) + DetailsLine(Board(3));
  return text;
}

TEST(DetailsReader, BlocksReadAsTheWholeText) {
  const std::string crlf = LinesAcrossTheBlock("\r\n");
  ASSERT_EQ(crlf.substr(kBlock - 1, 2), "\r\n");
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"a CR LF split between two blocks", crlf},
      {"a line end at the block's last byte", LinesAcrossTheBlock("\n")},
      {"a line longer than two blocks",
       DetailsHeader() + DetailsLine(Board(1)) + DetailsLine(Board(2, 3 * kBlock)) + DetailsLine(Board(3))},
      {"no line end after the last", DetailsHeader() + DetailsLine(Board(1)) + "Last\t\t\t\t\t\t\t\t\t\t0\t0\t"},
      {"a later format's extra field", DetailsHeader() + "N\t\t\t\t\t\t\t\t\t\t1\t0\t\t\tnew\r\n"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const ReadInBlocks read = ReadAll(each.text);
    EXPECT_EQ(read.last, DetailsReader::Read::kEnd) << read.damage;
    EXPECT_EQ(read.lines, WholeRead(each.text));
    EXPECT_FALSE(read.lines.empty());
  }
}

TEST(DetailsReader, DamageAndFailedReadsAreFoundWhereTheyAre) {
  const std::string blocks = LinesAcrossTheBlock("\n");
  const std::size_t lines = static_cast<std::size_t>(std::count(blocks.begin(), blocks.end(), '\n'));
  const std::string damaged = blocks + "cut\tshort\n" + DetailsLine(Board(9));
  const ReadInBlocks read = ReadAll(damaged);
  EXPECT_EQ(read.last, DetailsReader::Read::kDamaged);
  EXPECT_EQ(read.damage, "line " + std::to_string(lines + 1) + " has 2 fields, not 13");
  EXPECT_EQ(read.damage, ReadDetails(damaged).damage);
  EXPECT_EQ(read.lines.size(), lines - 1);

  EXPECT_EQ(ReadAll("").damage, "line 1 does not begin #BBSVINTA-DETAILS 1");
  EXPECT_EQ(ReadAll("name\n" + DetailsLine(Board(1))).last, DetailsReader::Read::kDamaged);

  const ReadInBlocks failed = ReadAll(blocks, kBlock + 10);
  EXPECT_EQ(failed.last, DetailsReader::Read::kFailed);
  EXPECT_LT(failed.lines.size(), lines - 1);
  EXPECT_FALSE(failed.lines.empty());
}

}  // namespace
}  // namespace vinta::lists
