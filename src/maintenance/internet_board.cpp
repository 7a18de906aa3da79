/*
 * Splits a list's text into lines and turns an address into a board's host and port. TextLines and
 * Trimmed return views into the caller's text, so that text must outlive them. TakeAddress copies
 * the host into the board and answers with the reason for a refusal, an empty string meaning
 * success.
 */
#include "maintenance/internet_board.h"

#include "features/telnet_address.h"
#include "maintenance/board_record.h"

namespace vinta::maintenance {

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one line end: in "a\r\nb" end is 1 and start moves from 2 on
    // to 3, so no empty line appears between the two.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string TakeAddress(std::string_view address, std::string_view port, InternetBoard& board) {
  address = Trimmed(address);
  if (address.starts_with("telnet://")) address.remove_prefix(9);
  if (address.ends_with('/')) address.remove_suffix(1);
  if (address.empty()) return "no telnet address";
  const features::AddressParts parts = features::SplitAddress(address);
  const std::string_view port_text = parts.has_port ? parts.port : Trimmed(port);
  if (const std::string problem = features::HostProblem(parts.host); !problem.empty())
    return "host name \"" + std::string(parts.host) + "\" " + problem;
  board.port = port_text.empty() ? kTelnetPort : features::PortNumber(port_text);
  if (board.port == 0) return "port \"" + std::string(port_text) + "\" is not a number from 1 to 65535";
  board.host = parts.host;
  // The width is measured on the board itself, so host and port are set first and stay set when
  // the address is refused here.
  const std::size_t width = AddressText(board).size();
  if (width > kAddressWidth) {
    return "host:port " + AddressText(board) + " is " + std::to_string(width) + " characters, longer than the " +
           std::to_string(kAddressWidth) + " of the field";
  }
  return "";
}

}  // namespace vinta::maintenance
