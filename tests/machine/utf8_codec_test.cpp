/*
 * Checks both ways between CP437 and UTF-8: screen bytes going out as glyphs, and typed UTF-8
 * coming in as CP437 bytes. Each decoder case runs whole and then cut at every inner byte
 * position, so a decoder that forgets a half-read sequence between two feeds fails here.
 */
#include "machine/utf8_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace vinta::machine {
namespace {

std::string Decode(const std::string& first, const std::string& second = "") {
  Utf8Decoder decoder;
  std::string out;
  decoder.Feed(reinterpret_cast<const std::uint8_t*>(first.data()), first.size(), out);
  // The same decoder and output string take the second piece, so a sequence cut between the two
  // must be carried over: ╬ has three bytes and is cut after its first and its second.
  decoder.Feed(reinterpret_cast<const std::uint8_t*>(second.data()), second.size(), out);
  return out;
}

TEST(AppendCp437AsUtf8, SendsTheUpperHalfAsItsGlyphsAndAsciiAsItIs) {
  std::string out;
  AppendCp437AsUtf8(out, "\x1b[31m\xc9\xcd\xbb\r\n\x82\xff");
  EXPECT_EQ(out, "\x1b[31m╔═╗\r\né ");
}

TEST(Utf8Decoder, GivesOneCp437ByteForEachTypedCharacter) {
  struct Case {
    const char* what;
    std::string input;
    std::string cp437;
  };
  const Case cases[] = {
      {"ASCII", "Ab1\r", "Ab1\r"},
      {"a two-byte letter", "é", "\x82"},
      {"a box character", "╬", "\xce"},
      {"a sign CP437 lacks is left out", "a€b😀c", "abc"},
      {"a control-range picture is no control", "☺", ""},
      {"CP437 bytes that are no UTF-8", "\x82\xce\r", "\x82\xce\r"},
      {"a sequence broken off by ASCII", "\xc3" "a", "\xc3" "a"},
      {"an overlong slash", "\xc0\xaf", "\xc0\xaf"},
      {"an overlong three-byte form", "\xe0\x80\xaf", "\xe0\x80\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\xed\xa0\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.input), c.cp437) << c.what;
    for (std::size_t at = 1; at < c.input.size(); ++at)
      EXPECT_EQ(Decode(c.input.substr(0, at), c.input.substr(at)), c.cp437) << c.what << " split at " << at;
  }
}

}  // namespace
}  // namespace vinta::machine
