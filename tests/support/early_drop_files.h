// PCBOARD.SYS (and AUNTIE.SYS) records and CALLINFO.BBS files as boards write them, for tests.
#pragma once

#include <string>

namespace vinta::testing {

// A PCBOARD.SYS record: graphics at 12, speed at 19-23, name at 85-109, minutes at 110-111.
std::string PcboardRecord(const std::string& graphics, const std::string& speed, const std::string& name, int minutes);

// A CALLINFO.BBS: the name, the speed code, two lines of filler, the minutes, the graphics.
std::string CallinfoFile(const std::string& name, const std::string& speed_code, const std::string& minutes,
                         const std::string& graphics);

}  // namespace vinta::testing
