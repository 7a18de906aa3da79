/*
 * Checks how TextReader cuts a byte source into lines, comma-separated items and rests of lines,
 * and how it tells the end of the text from a failed read. The three kinds of read move one shared
 * position, so an item may be followed by the rest of its line. ReaderOver ties a reader to a
 * source in memory that counts its reads and can be made to fail; AllLines and AllItems drain it
 * and check that the end is then reported.
 */
#include "machine/text_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/memory_bytes.h"

namespace vinta::machine {
namespace {

// A reader over the given bytes; with fail_after, its source has a bad sector
// after that many bytes.
class ReaderOver {
 public:
  explicit ReaderOver(const std::string& bytes, std::optional<std::size_t> fail_after = std::nullopt)
      : source_(bytes, fail_after), reader_(source_) {}
  TextReader& operator*() { return reader_; }
  TextReader* operator->() { return &reader_; }
  int reads() const { return source_.reads(); }

 private:
  // Declared before the reader, since members are built in this order and the reader is given this
  // source.
  testing::MemoryBytes source_;
  TextReader reader_;
};

// The loop stops at any status but kOk. The checks after it prove that the stop was the end and
// not a failure, and that asking again still gives kEnd.
std::vector<std::string> AllLines(const std::string& bytes) {
  ReaderOver reader(bytes);
  std::vector<std::string> lines;
  std::string line;
  while (reader->ReadLine(line) == ReadStatus::kOk) lines.push_back(line);
  EXPECT_TRUE(reader->AtEnd());
  EXPECT_EQ(reader->ReadLine(line), ReadStatus::kEnd);
  return lines;
}

std::vector<std::string> AllItems(const std::string& bytes) {
  ReaderOver reader(bytes);
  std::vector<std::string> items;
  std::string item;
  while (reader->ReadItem(item) == ReadStatus::kOk) items.push_back(item);
  EXPECT_EQ(reader->ReadItem(item), ReadStatus::kEnd);
  return items;
}

using Lines = std::vector<std::string>;

TEST(TextReader, LinesEndInCrLfOrLfAndStopAtCode26) {
  const std::string long_run(16383, 'x');  // its CR ends the first buffer, the LF starts the next
  struct Case {
    std::string bytes;
    Lines expected;
  };
  // A CR alone inside a line is kept, but one that ends the text is dropped. Code 26 ends the text
  // even in mid-line: "two" before it still counts as a line, whereas nothing before it gives no
  // line.
  const Case cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\n\r\nthree\r\n", {"one", "", "three"}},
      {"over\rprint\r\n", {"over\rprint"}},
      {"cut short\r", {"cut short"}},
      {"one\r\ntwo\x1a\r\nnever read\r\n", {"one", "two"}},
      {"\x1a", {}},
      {"", {}},
      {long_run + "\r\nnext", {long_run.substr(0, TextReader::kLineCap), "next"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllLines(c.bytes), c.expected) << c.bytes.substr(0, 40);
}

TEST(TextReader, HugeLineIsCutAndTheRestSkipped) {
  // 10 MiB without a line end. The reader must keep only the first kLineCap bytes and skip to the
  // LF, or the next line would be a leftover of this one instead of "after".
  std::string bytes(10 * 1024 * 1024, 'A');
  bytes += "\r\nafter\r\n";
  const Lines lines = AllLines(bytes);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(TextReader::kLineCap, 'A'));
  EXPECT_EQ(lines[1], "after");
  const Lines items = AllItems(bytes);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].size(), TextReader::kLineCap);
  EXPECT_EQ(items[1], "after");
}

TEST(TextReader, ItemsAreCommaSeparatedWithQuotedTexts) {
  struct Case {
    std::string bytes;
    Lines expected;
  };
  // Blanks around an unquoted item go, and so does anything between a closing quote and the comma.
  // A comma always opens another item: in "a,\r\n\r\nb" the first line end closes an empty one and
  // the blank line gives a second. A quote left open ends with its line.
  const Case cases[] = {
      {"0,3,\"SYSOP\",\"The BBS\",\"C:\\BOARD\\\"\r\n", {"0", "3", "SYSOP", "The BBS", "C:\\BOARD\\"}},
      {"  5 ,\tLIST.DAT  , \"a, b\"  dropped , last\r\n", {"5", "LIST.DAT", "a, b", "last"}},
      {"\"never closed, still one\r\nnext", {"never closed, still one", "next"}},
      {"a,,b\r\n", {"a", "", "b"}},
      {"a,\r\n\r\nb", {"a", "", "", "b"}},
      {"a,b,", {"a", "b", ""}},
      {"\"\",x\x1a,y", {"", "x"}},
      {"   ", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllItems(c.bytes), c.expected) << c.bytes;
}

TEST(TextReader, RestOfLineFollowsAnItemOrTakesTheNextLine) {
  // The comma after LIST.DAT is used up with the item, so the rest starts at "Name". OTHER.DAT
  // ends its own line, so there the rest is the whole next line.
  ReaderOver reader("LIST.DAT,Name, City, Phone\r\nOTHER.DAT\r\nBoard  Number\r\nTAIL,");
  std::string text;
  ASSERT_EQ(reader->ReadItem(text), ReadStatus::kOk);
  EXPECT_EQ(text, "LIST.DAT");
  ASSERT_EQ(reader->ReadRestOfLine(text), ReadStatus::kOk);
  EXPECT_EQ(text, "Name, City, Phone");
  ASSERT_EQ(reader->ReadItem(text), ReadStatus::kOk);
  EXPECT_EQ(text, "OTHER.DAT");
  ASSERT_EQ(reader->ReadRestOfLine(text), ReadStatus::kOk);
  EXPECT_EQ(text, "Board  Number");
  ASSERT_EQ(reader->ReadItem(text), ReadStatus::kOk);
  EXPECT_EQ(reader->ReadRestOfLine(text), ReadStatus::kOk) << "the comma leaves an empty rest";
  EXPECT_EQ(text, "");
  EXPECT_EQ(reader->ReadRestOfLine(text), ReadStatus::kEnd);
}

TEST(TextReader, AFailedReadIsNeverTheEndOfTheFile) {
  // Lines before the bad sector are read; then every read reports the failure,
  // and AtEnd never says that the file is over.
  struct Case {
    std::size_t fail_after;
    Lines before;
  };
  // The text is 10 bytes long. With 4 good bytes the CR has been seen but not what follows it, and
  // the line is not given out; with 10 both lines are, and only the next read fails.
  const Case cases[] = {
      {0, {}},             // the first read fails
      {5, {"one"}},        // at a line end
      {3, {}},             // inside the first line: that line is not whole
      {4, {}},             // between its CR and LF
      {10, {"one", "two"}},  // where the file would end
  };
  for (const Case& c : cases) {
    ReaderOver reader("one\r\ntwo\r\n", c.fail_after);
    Lines lines;
    std::string text;
    ReadStatus status;
    while ((status = reader->ReadLine(text)) == ReadStatus::kOk) lines.push_back(text);
    EXPECT_EQ(status, ReadStatus::kIoError) << c.fail_after;
    EXPECT_EQ(lines, c.before) << c.fail_after;
    EXPECT_FALSE(reader->AtEnd()) << c.fail_after;
    // The failure also holds when the caller changes from lines to items.
    EXPECT_EQ(reader->ReadItem(text), ReadStatus::kIoError) << c.fail_after;
  }
}

TEST(TextReader, AFailureAfterACommaFailsTheOpenItem) {
  // Both bytes are good. At a true end the comma would yield one more, empty item with kOk, so
  // only the failed read makes the difference here.
  ReaderOver reader("7,", 2);
  std::string item;
  EXPECT_EQ(reader->ReadItem(item), ReadStatus::kOk);
  EXPECT_EQ(reader->ReadItem(item), ReadStatus::kIoError);
}

// The 20-byte line is repeated to 102400 bytes, which makes 5120 lines. 102400 / 16384 is 6 in
// whole numbers, so at most 8 reads may serve them all.
TEST(TextReader, AsksItsSourceOncePerBufferNotPerLine) {
  std::string bytes;
  while (bytes.size() < 100 * 1024) bytes += "a short line, item\r\n";
  ReaderOver reader(bytes);
  std::string line;
  while (reader->ReadLine(line) == ReadStatus::kOk) {
  }
  // 16 KiB to a fill, and one more read to find the end.
  EXPECT_LE(reader.reads(), static_cast<int>(bytes.size() / (16 * 1024)) + 2);
}

}  // namespace
}  // namespace vinta::machine
