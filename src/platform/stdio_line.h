// The caller's line on the process's standard input and output.
#pragma once

#include <memory>
#include <string>

#include "platform/line.h"

namespace vinta::platform {

// The process's standard input and output (how Linux BBS software starts doors).
std::unique_ptr<Line> OpenStdioLine(std::string& reason);

}  // namespace vinta::platform
