/*
 * Checks the test for UTF-8 text and the conversion of such text to CP437. IsUtf8Text judges a
 * byte source; Cp437FromUtf8 wraps one and is read as a source itself, so a TextReader can sit on
 * top of it. MemoryBytes supplies the bytes, counts reads and can fail after a given number of
 * them.
 */
#include "machine/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/text_reader.h"
#include "support/memory_bytes.h"

namespace vinta::machine {
namespace {

using testing::MemoryBytes;

TEST(IsUtf8Text, TakesOnlyWellFormedTextWithACharacterBeyondAscii) {
  struct Case {
    const char* what;
    std::string text;
    bool utf8;
  };
  // Taking one letter off leaves 65535, so the two bytes of "é" fall on either side of the 64 KiB
  // mark.
  const std::string block_of_ascii(64 * 1024, 'a');
  const Case cases[] = {
      {"ASCII reads the same either way", "Boards\r\n", false},
      {"letters and frames in UTF-8", "Café boards ─\r\n", true},
      {"a byte order mark", "\xef\xbb\xbf" "Boards\r\n", true},
      {"a CP437 frame", "\xda\xc4\xc4\xbf\r\n", false},
      {"CP437 that starts like UTF-8", "Caf\xc3\xa9 \xc4\xc4\xc4\r\n", false},
      {"the first sequence far in", block_of_ascii + block_of_ascii + "é", true},
      {"a sequence across two reads", block_of_ascii.substr(1) + "é", true},
      {"UTF-8 with a CP437 byte far in", "é" + block_of_ascii + "\xb3", false},
      {"broken off at the end", "Caf\xc3", false},
      {"an overlong form", "\xc0\xaf", false},
      {"a surrogate", "\xed\xa0\x80", false},
      {"CP437 after the end mark is not text", "é\x1a\xc4\xc4 SAUCE00", true},
      {"UTF-8 only after the end mark", "abc\x1aé", false},
  };
  for (const Case& c : cases) {
    MemoryBytes text(c.text);
    EXPECT_EQ(IsUtf8Text(text), c.utf8) << c.what;
  }
}

TEST(IsUtf8Text, StopsReadingOnceTheTextCannotBeUtf8) {
  // 0xC4 opens a two-byte sequence, but a second 0xC4 cannot continue it, so the first read
  // settles the answer.
  MemoryBytes text("\xc4\xc4" + std::string(1024 * 1024, 'a'));
  EXPECT_FALSE(IsUtf8Text(text));
  EXPECT_EQ(text.reads(), 1);
}

// The piece may be at most 64, the size of the buffer. A read of 0 bytes is the end; no value is a
// failure and also stops the loop.
std::string ReadAll(ByteSource& source, std::size_t piece) {
  std::string all;
  std::uint8_t buffer[64];
  for (;;) {
    std::optional<std::size_t> got = source.Read(buffer, piece);
    EXPECT_TRUE(got.has_value());
    if (!got || *got == 0) return all;
    all.append(reinterpret_cast<const char*>(buffer), *got);
  }
}

TEST(Cp437FromUtf8, GivesOneCp437ByteForEachCharacterInPiecesOfAnySize) {
  // The byte order mark yields nothing, and a character without a CP437 byte here yields one "?"
  // however many bytes it took.
  const std::string utf8 = "\xef\xbb\xbf" "Café ─╬\r\n€ 😀 ☺ x\r\n";
  const std::string cp437 = "Caf\x82 \xc4\xce\r\n? ? ? x\r\n";
  for (std::size_t piece : {1, 2, 3, 64}) {
    MemoryBytes text(utf8);
    Cp437FromUtf8 source(text);
    EXPECT_EQ(ReadAll(source, piece), cp437) << "pieces of " << piece;
  }
}

TEST(Cp437FromUtf8, AFailedReadIsNoEnd) {
  // "Café\r\n" takes 7 bytes in UTF-8, so the source fails after the "b" of the second line.
  MemoryBytes text("Café\r\nboards\r\n", 8);
  Cp437FromUtf8 source(text);
  TextReader reader(source);
  std::string line;
  EXPECT_EQ(reader.ReadLine(line), ReadStatus::kOk);
  EXPECT_EQ(line, "Caf\x82");
  EXPECT_EQ(reader.ReadLine(line), ReadStatus::kIoError);
}

}  // namespace
}  // namespace vinta::machine
