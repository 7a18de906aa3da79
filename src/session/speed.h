// The port number and the connect-rate class, from the configuration and the drop file.
#pragma once

#include <cstdint>
#include <string>

namespace vinta::session {

// The numeric value of the fourth character of ComPort ("COM2" gives 2).
int PortNumberOf(const std::string& com_port);

// The speed at the start of a DORINFO speed line with all its digits: its first
// word, up to a blank or a comma ("115200 BAUD,N,8,1" gives "115200"), so that
// nothing after the speed ("2400 8N1") is read as more digits.
std::string SpeedWord(const std::string& speed_line);

// The rate class of a connect speed, negated: 300 -1, 1200 -3, 2400 -4, 4800 -5,
// 9600 -6, 19200 and above -7. A speed between two of these takes the class of
// the slower one, so the download estimate errs on the long side. A text without
// a positive value leaves the class as it was.
std::int16_t SpeedCodeFromText(const std::string& speed_text, std::int16_t current);

}  // namespace vinta::session
