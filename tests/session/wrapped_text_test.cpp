/*
 * Checks how WrapAtWords cuts a text into lines of at most 79 columns and how WrappedBytes joins
 * them into one string. CR and LF stay in the pieces but take no column, so a piece may hold more
 * than 79 bytes. The table compares whole vectors, which pins the blanks dropped at a cut as well
 * as its place.
 */
#include "session/wrapped_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vinta::session {
namespace {

std::string Letters(std::size_t count, char letter = 'a') { return std::string(count, letter); }

TEST(WrapAtWords, CutsAtTheLastBlankThatKeepsALineWithinItsColumns) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  };
  // Two of these and a blank make 39 + 1 + 39 = 79 columns, a full line; one letter more makes 80
  // and forces a cut.
  const std::string w39 = Letters(39);
  // In the indent case 2 + 80 = 82 columns split into 79 and 3, because a cut at the indent would
  // leave a line of blanks.
  const Case cases[] = {
      {"a text that fits stays whole", "Hello there.", {"Hello there."}},
      {"an empty text is one empty line", "", {""}},
      {"79 columns fit exactly", w39 + " " + w39, {w39 + " " + w39}},
      {"the word that would end in column 80 goes down, its blank dropped", w39 + " " + w39 + "b", {w39, w39 + "b"}},
      {"a run of blanks at the cut is dropped whole", Letters(78) + "   next", {Letters(78), "next"}},
      {"blanks past the last column before the next word", Letters(79) + " next", {Letters(79), "next"}},
      {"a long text is cut as many times as it needs",
       w39 + " " + w39 + " " + w39 + " " + w39 + " end",
       {w39 + " " + w39, w39 + " " + w39, "end"}},
      {"line feeds before and after stay with their lines and take no column",
       "\n" + w39 + " " + w39 + " x\n",
       {"\n" + w39 + " " + w39, "x\n"}},
      {"a CR LF in the text starts the columns again",
       "\r\n" + Letters(70) + " " + Letters(8),
       {"\r\n" + Letters(70) + " " + Letters(8)}},
      {"no cut at a blank before the text's own line end",
       "ab " + Letters(5) + "\r\n" + Letters(80),
       {"ab " + Letters(5) + "\r\n" + Letters(79), "a"}},
      {"the indent of the text's own line is no cut", "  " + Letters(80), {"  " + Letters(77), Letters(3)}},
      {"a word wider than a line is cut at the line's end",
       "see " + Letters(100, 'x') + " end",
       {"see", Letters(79, 'x'), Letters(21, 'x') + " end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapAtWords(c.text), c.lines) << c.what;
}

TEST(WrapAtWords, WrappedBytesJoinTheLinesWithCrLf) {
  // With 50 + 1 + 40 = 91 columns the blank gives way to CR LF, while the line ends already in the
  // text are not doubled.
  EXPECT_EQ(WrappedBytes("\r\n" + Letters(50) + " " + Letters(40) + "\r\n"),
            "\r\n" + Letters(50) + "\r\n" + Letters(40) + "\r\n");
  // Without a cut no CR LF is added at the end.
  EXPECT_EQ(WrappedBytes("short"), "short");
}

}  // namespace
}  // namespace vinta::session
