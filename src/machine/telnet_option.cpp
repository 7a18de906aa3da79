#include "machine/telnet_option.h"

#include "machine/telnet_filter.h"

namespace vinta::machine {

std::string TelnetCommand(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(telnet::kIac), static_cast<char>(verb), static_cast<char>(option)};
}

void AnswerTelnetOption(TelnetOption& state, bool wanted, bool agreed, std::uint8_t yes, std::uint8_t no,
                        std::uint8_t option, std::string& replies) {
  if (agreed) {
    if (state == TelnetOption::kYes) return;
    if (!wanted) {
      replies += TelnetCommand(no, option);
      return;
    }
    if (state == TelnetOption::kNo) replies += TelnetCommand(yes, option);
    state = TelnetOption::kYes;
    return;
  }
  if (state == TelnetOption::kYes) replies += TelnetCommand(no, option);
  state = TelnetOption::kNo;
}

}  // namespace vinta::machine
