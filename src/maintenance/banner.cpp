/*
 * Composes the banner one text row at a time: the same row of each letter is laid into a blank
 * inner line, the shadow is added, and the frame closes both ends.
 */
#include "maintenance/banner.h"

#include <cstdint>
#include <string_view>

namespace vinta::maintenance {
namespace {

constexpr int kLineWidth = 74;
constexpr int kLeftMargin = 4;
constexpr std::uint8_t kFrame = 186;
constexpr std::uint8_t kSolid = 178;
constexpr std::uint8_t kShade = 177;

// Each letter is six cells wide; '#' marks a solid cell.
using Glyph = std::array<std::string_view, 5>;
// Blanks inside a letter take the shadow too: "##  ##" becomes two solid cells, a shaded one, a
// blank, two solid, with one more shaded cell in the column after the letter.
constexpr Glyph kB{"##### ", "##  ##", "##### ", "##  ##", "##### "};
constexpr Glyph kS{" #####", "##    ", " #### ", "    ##", "##### "};
constexpr Glyph kV{"##  ##", "##  ##", "##  ##", " #### ", "  ##  "};
constexpr Glyph kI{"######", "  ##  ", "  ##  ", "  ##  ", "######"};
constexpr Glyph kN{"##  ##", "### ##", "######", "## ###", "##  ##"};
constexpr Glyph kT{"######", "  ##  ", "  ##  ", "  ##  ", "  ##  "};
constexpr Glyph kA{" #### ", "##  ##", "######", "##  ##", "##  ##"};
constexpr std::array<const Glyph*, 8> kName{&kB, &kB, &kS, &kV, &kI, &kN, &kT, &kA};
// A letter, its shadow column and a blank column.
constexpr int kLetterPitch = 8;

}  // namespace

std::array<std::string, 5> BannerLines() {
  std::array<std::string, 5> lines;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    std::string inner(kLineWidth - 2, ' ');
    for (std::size_t letter = 0; letter < kName.size(); ++letter) {
      // The last letter covers inner cells 60 (4 + 7 * 8) to 65 and its shadow reaches 66, within
      // the 72 there are.
      std::string_view cells = (*kName[letter])[row];
      for (std::size_t cell = 0; cell < cells.size(); ++cell)
        if (cells[cell] == '#') inner[kLeftMargin + letter * kLetterPitch + cell] = static_cast<char>(kSolid);
    }
    // A blank cell just right of a solid one takes the shadow.
    for (std::size_t cell = inner.size() - 1; cell > 0; --cell)
      if (inner[cell] == ' ' && inner[cell - 1] == static_cast<char>(kSolid)) inner[cell] = static_cast<char>(kShade);
    lines[row] = static_cast<char>(kFrame) + inner + static_cast<char>(kFrame);
  }
  return lines;
}

}  // namespace vinta::maintenance
