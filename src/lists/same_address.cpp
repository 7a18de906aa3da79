/*
 * Turns an address into a host and a port number and compares two such keys; a key's host is a
 * view into the address text, which must outlive it.
 */
#include "lists/same_address.h"

#include "machine/ascii_case.h"

namespace vinta::lists {

std::optional<AddressKey> AddressKeyOf(std::string_view address) {
  const AddressParts parts = SplitAddress(address);
  if (parts.host.empty()) return std::nullopt;
  if (!parts.has_port) return AddressKey{parts.host, kTelnetPort};
  const int port = PortNumber(parts.port);
  if (port == 0) return std::nullopt;
  return AddressKey{parts.host, port};
}

bool SameBoard(const AddressKey& one, const AddressKey& other) {
  return one.port == other.port && machine::SameTextNoCase(one.host, other.host);
}

}  // namespace vinta::lists
