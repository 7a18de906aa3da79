#include "machine/control_bytes.h"

#include <gtest/gtest.h>

namespace vinta::machine {
namespace {

TEST(ControlBytes, EachRuleReplacesItsBytesOneForOne) {
  const struct {
    std::string text;
    std::string terminal;
    std::string cp437;
  } cases[] = {
      {"John Smith", "John Smith", "John Smith"},
      {std::string("\0\x01\x1b\x1f \x7e\x7f", 7), "???? ~?", "???? ~?"},
      // An escape that would retitle and clear the terminal.
      {"M\x1b]2;owned\x07\x1b[2J\x1b" "c", "M?]2;owned??[2J?c", "M?]2;owned??[2J?c"},
      // C1: lone CSI, OSC ... ST, DCS; the terminal rule takes every one.
      {"\x9b" "2J \x9d" "0;t\x9c \x90q\x9c", "?2J ?0;t? ?q?", "?2J ?0;t\x9c ?q\x9c"},
      // CP437 letters of the C1 range: u-umlaut, e-acute, E-acute, A-umlaut, o-umlaut.
      {"J\x81rgen G\x82rard \x90mile \x8e\x94", "J?rgen G?rard ?mile ??", "J\x81rgen G\x82rard ?mile \x8e\x94"},
      {"\x98\x9e\x9f\x80\x9a", "?????", "???\x80\x9a"},
      // Above the C1 range every byte stays, UTF-8 and CP437 alike.
      {"\xa0\xc3\xa9\xff", "\xa0\xc3\xa9\xff", "\xa0\xc3\xa9\xff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalText(c.text), c.terminal) << c.text;
    EXPECT_EQ(Cp437Text(c.text), c.cp437) << c.text;
  }
}

TEST(ControlBytes, TheTerminalRuleLeavesOnlyPrintableAsciiAndBytesAboveC1) {
  std::string every;
  for (int code = 0; code < 256; ++code) every += static_cast<char>(code);
  std::string shown = TerminalText(every);
  ASSERT_EQ(shown.size(), every.size());
  for (int code = 0; code < 256; ++code) {
    bool kept = (code >= 0x20 && code < 0x7f) || code >= 0xa0;
    EXPECT_EQ(shown[code], kept ? every[code] : kControlStandIn) << code;
  }
}

}  // namespace
}  // namespace vinta::machine
