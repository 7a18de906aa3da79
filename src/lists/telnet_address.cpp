/*
 * Splits a telnet address into host and port and judges each half by its own rules, by spelling
 * alone, with no lookup. IsTelnetAddress joins the steps: SplitAddress cuts the text, HostProblem
 * picks the rule for the kind of host, and PortNumber reads the port. The split parts are views
 * into the caller's text, which must outlive them.
 */
#include "lists/telnet_address.h"

#include <algorithm>
#include <charconv>

#include "machine/ascii_case.h"

namespace vinta::lists {
namespace {

constexpr int kHighestPort = 65535;

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

bool IsHexDigit(char byte) {
  const char lower = static_cast<char>(machine::LowerAscii(static_cast<unsigned char>(byte)));
  return IsDigit(byte) || (lower >= 'a' && lower <= 'f');
}

bool IsLabelByte(char byte) {
  return IsDigit(byte) || byte == '-' || machine::IsAsciiLetter(static_cast<unsigned char>(byte));
}

bool IsHostLabel(std::string_view label) {
  return !label.empty() && label.front() != '-' && label.back() != '-' &&
         std::all_of(label.begin(), label.end(), IsLabelByte);
}

// Calls check on each part of the text between dots; false at the first it refuses.
template <typename Check>
bool EachLabel(std::string_view text, Check check) {
  // The part after the last dot is checked too, even when empty, so "example.com." fails
  // IsHostLabel.
  for (;;) {
    const std::size_t dot = text.find('.');
    if (!check(text.substr(0, dot))) return false;
    if (dot == std::string_view::npos) return true;
    text.remove_prefix(dot + 1);
  }
}

bool IsDottedQuad(std::string_view host) {
  int parts = 0;
  const bool numbers = EachLabel(host, [&parts](std::string_view part) {
    int value = 0;
    const char* end = part.data() + part.size();
    auto [stop, error] = std::from_chars(part.data(), end, value);
    ++parts;
    // Three digits at most, so "0001" is refused though its value fits; the number must also fill
    // the whole part.
    return !part.empty() && part.size() <= 3 && error == std::errc() && stop == end && value <= 255;
  });
  return numbers && parts == 4;
}

bool IsBracketedIpv6(std::string_view host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  const std::string_view inside = host.substr(1, host.size() - 2);
  // A dot is allowed for the IPv4 tail of a mapped address (::ffff:1.2.3.4).
  return inside.find(':') != std::string_view::npos && std::all_of(inside.begin(), inside.end(), [](char byte) {
           return IsHexDigit(byte) || byte == ':' || byte == '.';
         });
}

}  // namespace

AddressParts SplitAddress(std::string_view address) {
  const std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) return {address, {}, false};
  // A lone colon carries a port, as in "bbs.example.com:2323"; of several, only a last one right
  // after "]" does, so "[::1]:23" splits while "::1" stays whole. With two colons the last is
  // never at 0, so colon - 1 is in range.
  const bool carries_port = address.find(':') == colon || (address.front() == '[' && address[colon - 1] == ']');
  if (!carries_port) return {address, {}, false};
  return {address.substr(0, colon), address.substr(colon + 1), true};
}

std::string_view UnbracketedHost(std::string_view host) {
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
  return host;
}

int PortNumber(std::string_view text) {
  int number = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, number);
  // Leading zeros pass, so "0023" is 23; a number too large for an int sets error, and "-5" parses
  // but falls below 1.
  if (text.empty() || error != std::errc() || stop != end || number < 1 || number > kHighestPort) return 0;
  return number;
}

std::string HostProblem(std::string_view host) {
  if (std::any_of(host.begin(), host.end(), [](char byte) { return static_cast<unsigned char>(byte) <= ' '; }))
    return "holds a blank or a control character";
  const bool digits_and_dots =
      !host.empty() && std::all_of(host.begin(), host.end(), [](char byte) { return IsDigit(byte) || byte == '.'; });
  if (digits_and_dots) return IsDottedQuad(host) ? "" : "is no IPv4 address of four numbers from 0 to 255";
  if (host.starts_with('[')) return IsBracketedIpv6(host) ? "" : "is no IPv6 address in brackets";
  return EachLabel(host, IsHostLabel) ? "" : "is no host name of letters, digits, \"-\" and \".\"";
}

bool IsTelnetAddress(std::string_view address) {
  const AddressParts parts = SplitAddress(address);
  // A colon with nothing after it still sets has_port, so "bbs.example.com:" is refused, not taken
  // as having no port.
  return address.size() <= kTelnetAddressWidth && HostProblem(parts.host).empty() &&
         (!parts.has_port || PortNumber(parts.port) != 0);
}

}  // namespace vinta::lists
