// The program's name in large block letters, for the maintenance menu.
#pragma once

#include <array>
#include <string>

namespace vinta::maintenance {

// Five lines of 74 code page 437 characters: BBSVINTA drawn in solid blocks (178)
// with a shaded shadow (177) to their right, each line framed by 186.
std::array<std::string, 5> BannerLines();

}  // namespace vinta::maintenance
