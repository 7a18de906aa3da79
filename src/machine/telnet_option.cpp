/*
 * Finds the option's row in the table and picks the peer's column; without a row, both sides stay
 * false.
 */
#include "machine/telnet_option.h"

#include <algorithm>

namespace vinta::machine {

OptionSides AcceptedSides(TelnetPeer peer, std::uint8_t option) {
  const auto* row = std::ranges::find(kTelnetOptions, option, &TelnetOptionRow::option);
  if (row == std::ranges::end(kTelnetOptions)) return {};
  return peer == TelnetPeer::kCaller ? row->with_caller : row->with_board;
}

}  // namespace vinta::machine
