// The escape bytes that bring a terminal from showing one frame to showing another.
#pragma once

#include <optional>
#include <string>

#include "machine/video.h"

namespace vinta::machine {

// Bytes for a UTF-8 ANSI terminal of at least 80x25 that shows `shown` in its
// top-left corner, as the previous call left it (cursor at shown's cursor,
// attributes reset), so that it shows `next`. Without `shown` the terminal's state
// is unknown and the whole screen is painted. Only changed cells are sent; the
// attributes are reset at the end, so the next call starts from the same footing.
// Only the first `rows` rows are painted: a smaller window would put the others
// on its last row.
std::string ScreenDiff(const std::optional<Frame>& shown, const Frame& next, int rows = Frame::kRows);

}  // namespace vinta::machine
