// The door's own sentences cut at blanks into lines that fit the caller's screen,
// whatever name or address they carry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vinta::session {

// One column short of the 80-column screen: a line that ends in the last column
// would move some terminals' cursor to the next line before the door's line end.
inline constexpr std::size_t kTextWidth = 79;

// The text as lines of at most kTextWidth columns, each cut where a run of blanks
// stood, which the cut takes out. Line feeds and carriage returns in the text stay
// in their line and start its columns again; a word wider than a line is cut at
// the line's end, as nothing else would show it whole.
std::vector<std::string> WrapAtWords(std::string_view text);

// The lines of WrapAtWords joined by CR LF, for a text written to the caller's
// line as it is rather than line by line.
std::string WrappedBytes(std::string_view text);

}  // namespace vinta::session
