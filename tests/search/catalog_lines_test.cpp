/*
 * Checks the text of the catalog page piece by piece, without a caller: entry lines, the options
 * of the prompt and the lower frame. EntryNumberText feeds CatalogEntryLine, whose two parts
 * PlainEntryLine joins and pads between the bars. The widths must agree across these functions, or
 * the frame's right edge breaks.
 */
#include "search/catalog_lines.h"

#include <gtest/gtest.h>

namespace vinta::search {
namespace {

TEST(CatalogLines, EntryLinesFillTheFrameToColumnSeventyEight) {
  struct Case {
    std::int16_t number;
    bool marked;
    std::string description;
    std::string number_text, description_shown;
  };
  // The number text takes 7 columns whatever the number, so 65 characters of description leave 76
  // - 7 - 65 = 4 blanks before the right bar. Longer text is cut, never wrapped.
  const std::string sixty_five(65, 'd');
  const Case cases[] = {
      {1, false, "List 1", "    1) ", "List 1"},
      {9, true, "Searchable", "  * 9) ", "Searchable"},
      {10, false, "", "   10) ", ""},
      {99, true, "Marked", " * 99) ", "Marked"},
      {12, false, sixty_five, "   12) ", sixty_five},
      {12, false, sixty_five + "cut off", "   12) ", sixty_five},
  };
  for (const Case& c : cases) {
    EntryLine line = CatalogEntryLine(EntryNumberText(c.number, c.marked), c.description);
    EXPECT_EQ(line.number, c.number_text) << c.number;
    EXPECT_EQ(line.description, c.description_shown) << c.number;
    const std::string plain = PlainEntryLine(line);
    EXPECT_EQ(plain, " \xba" + c.number_text + c.description_shown +
                         std::string(76 - c.number_text.size() - c.description_shown.size(), ' ') + "\xba")
        << c.number;
    EXPECT_EQ(plain.size(), 79u) << "a blank, a bar, 76 columns and a bar";
  }
}

// A full page of 15 offers (C)ontinue whatever MorePages says. On a shorter page the flag decides,
// and there it tells of full pages already shown: (R)elist leads back to them, while (L)ist stands
// on a first page.
TEST(CatalogLines, PageOptionsAfterAFullPageAPartOneAndAFirstOne) {
  struct Case {
    int page_count;
    bool more_pages;
    std::string options;
  };
  const Case cases[] = {
      {15, false, " (C)ontinue, (R)elist,"},
      {15, true, " (C)ontinue, (R)elist,"},
      {3, true, " (R)elist,"},   // the last page of a longer catalog
      {3, false, " (L)ist,"},
      {0, false, " (L)ist,"},     // an empty catalog
  };
  for (const Case& c : cases) {
    session::CatalogPages pages;
    pages.PageCount = c.page_count;
    pages.MorePages = c.more_pages;
    EXPECT_EQ(PageOptionsText(pages), c.options) << c.page_count << " " << c.more_pages;
  }
}

// The step line is 79 wide like the entries and moves the frame in by two columns on each side, so
// the bottom line ends at column 77. With the legend its inside is still 72: 22 + 5 + 18 + 5 + 22.
TEST(CatalogLines, TheFrameBelowTheEntriesIsAsWideAsTheirLines) {
  EXPECT_EQ(FrameStepLine(), " \xd3\xc4\xb7" + std::string(72, ' ') + "\xd6\xc4\xbd");
  const std::string rule22(22, '\xc4');
  FrameBottom plain = CatalogFrameBottom(false);
  EXPECT_EQ(plain.left + plain.legend + plain.right, "   \xd3" + std::string(72, '\xc4') + "\xbd");
  FrameBottom legend = CatalogFrameBottom(true);
  EXPECT_EQ(legend.legend, "* = search enabled");
  EXPECT_EQ(legend.left + legend.legend + legend.right, "   \xd3" + rule22 + "  [  * = search enabled  ]  " + rule22 + "\xbd");
  EXPECT_EQ(plain.left.size() + plain.legend.size() + plain.right.size(),
            legend.left.size() + legend.legend.size() + legend.right.size());
}

}  // namespace
}  // namespace vinta::search
