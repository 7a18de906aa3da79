// The texts of the framed catalog screens: the entry lines, the lines of the frame
// below them and the options their prompts offer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "session/door_session.h"

namespace vinta::search {

// The most entries a catalog screen shows, and how many fit a page.
inline constexpr int kMostCatalogEntries = 99;
inline constexpr int kEntriesPerPage = 15;

// "    n) " for entries below 10, "   nn) " from 10 (the number keeps a blank for
// its sign); marked, the blank before that one is "*".
std::string EntryNumberText(int number, bool marked);

// An entry line in the parts that get colours of their own.
struct EntryLine {
  std::string frame_left;   // a blank and the frame's bar
  std::string number;       // the number text
  std::string description;  // its first 65 characters
  std::string frame_right;  // blanks to column 78 and the frame's bar
};
EntryLine CatalogEntryLine(const std::string& number_text, std::string_view description);
// The whole line, as a caller without colours gets it.
std::string PlainEntryLine(const EntryLine& line);

// What the prompt offers after the page just shown: to continue after a full page,
// to relist once a page was filled in this pass, else to list.
std::string PageOptionsText(const session::CatalogPages& pages);

// The frame's step line below the entries.
std::string FrameStepLine();

// The bottom of the frame, plain or around the list catalog's legend, in the parts
// that get colours of their own.
struct FrameBottom {
  std::string left;
  std::string legend;  // empty without the legend
  std::string right;
};
FrameBottom CatalogFrameBottom(bool with_legend);

}  // namespace vinta::search
