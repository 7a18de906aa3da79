// When two telnet addresses name one board: a listing is refused when its board is
// listed already, and a caller types its address in his own capitals.
#pragma once

#include <optional>
#include <string_view>

#include "lists/telnet_address.h"

namespace vinta::lists {

// An address as boards are told apart by. A host's name is not case-sensitive,
// and a port is a number, so "BBS.Example.com:0023", "bbs.example.com:23" and
// "bbs.example.com" are one board; another port is another board.
struct AddressKey {
  std::string_view host;
  int port = kTelnetPort;
};

// The key of "host" or "host:port" (as SplitAddress splits it); none
// for an empty host or a port that is no number of 1-65535.
std::optional<AddressKey> AddressKeyOf(std::string_view address);

// The hosts equal but for the case of their letters, and the same port.
bool SameBoard(const AddressKey& one, const AddressKey& other);

}  // namespace vinta::lists
