// The local screen in a terminal window of fewer than 25 rows (80x24 is the default
// of most terminals): what such a window shows instead of the whole frame.
#pragma once

#include "machine/video.h"

namespace vinta::machine {

// The hint on the window's first row.
inline constexpr char kEnlargeHint[] = "Enlarge this window to 25 rows to see the whole screen";

// The frame as a window of `rows` rows (2-24) shows it: the hint on row 1, then the
// frame's bottom rows, so that the status line (row 25) is on the window's last row
// and the rows above it stay whole; the frame's top rows are hidden. Rows below the
// window are blank. A cursor in the hidden rows is hidden. Other heights: the frame.
Frame FitToWindow(const Frame& frame, int rows);

}  // namespace vinta::machine
