// The telnet address of an internet board, as a caller gives it for a listing and
// as the lists that are converted hold it: a host and, after a colon, its port.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lists/board_columns.h"

namespace vinta::lists {

inline constexpr int kTelnetPort = 23;

// The room an address has in a listing and in a searchable list's record, port
// included: a host is never cut, since a cut one would name another board.
inline constexpr std::size_t kTelnetAddressWidth = kAddressWidth;

// An address split at the colon that carries its port. An IPv6 address holds
// colons of its own, so only a colon after its closing bracket carries one.
struct AddressParts {
  std::string_view host;
  std::string_view port;  // the text after the colon, empty without one
  bool has_port = false;
};
AddressParts SplitAddress(std::string_view address);

// The host as a lookup and a connect take it: an IPv6 address out of its brackets.
std::string_view UnbracketedHost(std::string_view host);

// A port of 1-65535, or 0 for any other text.
int PortNumber(std::string_view text);

// Why the host is no host name (letters, digits, "-" and "." in labels that are
// not empty and neither begin nor end with "-"), no dotted-quad IPv4 address
// (a name of digits and dots must be one) and no IPv6 address in brackets;
// empty when it is one of them.
std::string HostProblem(std::string_view host);

// A listing's answer: a host as above, optionally ":port" with a port of 1-65535,
// all of it within kTelnetAddressWidth.
bool IsTelnetAddress(std::string_view address);

}  // namespace vinta::lists
