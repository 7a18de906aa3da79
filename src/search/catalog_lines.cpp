/*
 * Builds the text of the framed catalog screens as plain strings and does no output itself. Entry
 * and step lines are 79 columns wide and the bottom line ends at column 77, so the widths here
 * must change together.
 */
#include "search/catalog_lines.h"

#include "session/caller_io.h"

namespace vinta::search {
namespace {

constexpr std::size_t kDescriptionWidth = 65;
constexpr std::size_t kEntryTextWidth = 76;
const std::string kBar = "\xba";
const std::string kBottomLeft = "   \xd3";
const std::string kBottomRight = "\xbd";

std::string Rule(std::size_t count) { return std::string(count, '\xc4'); }

}  // namespace

std::string EntryNumberText(int number, bool marked) {
  // Both prefixes give seven characters in all: "    7) " and "   12) ". Marked, the first becomes
  // "  * 7) ".
  std::string prefix = number < 10 ? "   " : "  ";
  if (marked) prefix.back() = '*';
  return prefix + session::NumberText(number) + ") ";
}

EntryLine CatalogEntryLine(const std::string& number_text, std::string_view description) {
  std::string text(description.substr(0, kDescriptionWidth));
  std::size_t used = number_text.size() + text.size();
  // Seven characters of number and 30 of description leave 39 blanks. The test keeps the unsigned
  // subtraction from wrapping round when the text is too long.
  std::string padding(used < kEntryTextWidth ? kEntryTextWidth - used : 0, ' ');
  return {" " + kBar, number_text, text, padding + kBar};
}

std::string PlainEntryLine(const EntryLine& line) {
  return line.frame_left + line.number + line.description + line.frame_right;
}

std::string PageOptionsText(const session::CatalogPages& pages) {
  // A page of exactly 15 offers to continue even if the catalog ends there. With 20 entries the
  // second page holds 5 and offers a relist.
  if (pages.PageCount == kEntriesPerPage) return " (C)ontinue, (R)elist,";
  return pages.MorePages ? " (R)elist," : " (L)ist,";
}

std::string FrameStepLine() { return " \xd3\xc4\xb7" + std::string(72, ' ') + "\xd6\xc4\xbd"; }

FrameBottom CatalogFrameBottom(bool with_legend) {
  if (!with_legend) return {kBottomLeft + Rule(72) + kBottomRight, "", ""};
  // 22 + 5 + 18 + 5 + 22 makes 72, the length of the plain rule.
  return {kBottomLeft + Rule(22) + "  [  ", "* = search enabled", "  ]  " + Rule(22) + kBottomRight};
}

}  // namespace vinta::search
