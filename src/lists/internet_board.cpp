/*
 * Splits a list's text into lines and turns a written address into the fields of a board.
 * TakeAddress trims the text, drops a scheme and one closing slash, picks the port and checks host
 * and port before it stores anything; its result is empty on success, else the reason in words.
 */
#include "lists/internet_board.h"

#include <algorithm>

#include "lists/telnet_address.h"
#include "machine/ascii_case.h"

namespace vinta::lists {

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The next CR and the next LF are each looked up again only once passed:
  // find_first_of would ask memchr about every byte.
  std::size_t next_cr = text.find('\r');
  std::size_t next_lf = text.find('\n');
  while (start < text.size()) {
    // A find that fails gives npos, which is never below start, so a text without any CR is
    // searched for one only once.
    if (next_cr < start) next_cr = text.find('\r', start);
    if (next_lf < start) next_lf = text.find('\n', start);
    const std::size_t end = std::min({next_cr, next_lf, text.size()});
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // A CR LF is one line end: in "a\r\nb" end is 1 and start goes to 2, then 3. A line end last
    // in the text adds no empty line after it.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
  }
  return lines;
}

ListProblem LongLineProblem(std::int64_t number) {
  return {number, "the line is longer than " + std::to_string(kListLineCap) + " bytes"};
}

std::string_view Trimmed(std::string_view text) {
  auto blank = [](char byte) { return byte == ' ' || byte == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

int UsualPort(Service service) {
  switch (service) {
    case Service::kSsh: return kSshPort;
    case Service::kRlogin: return kRloginPort;
    case Service::kTelnet: break;
  }
  return kTelnetPort;
}

std::string_view WithoutScheme(std::string_view address) {
  for (std::string_view scheme : {"telnet://", "ssh://", "rlogin://"})
    if (machine::StartsWithNoCase(address, scheme)) return address.substr(scheme.size());
  return address;
}

}  // namespace

std::string TakeAddress(std::string_view address, std::string_view port, InternetBoard& board, Service service) {
  // The scheme is dropped, not read: service alone decides the usual port and the field that is
  // filled.
  address = WithoutScheme(Trimmed(address));
  if (address.ends_with('/')) address.remove_suffix(1);
  if (address.empty()) return service == Service::kTelnet ? "no telnet address" : "no address";
  const AddressParts parts = SplitAddress(address);
  // "host:" names no port of its own: the one given apart counts, as without the colon.
  const std::string_view port_text = parts.has_port && !parts.port.empty() ? parts.port : Trimmed(port);
  if (const std::string problem = HostProblem(parts.host); !problem.empty())
    return "host name \"" + std::string(parts.host) + "\" " + problem;
  const int number = port_text.empty() ? UsualPort(service) : PortNumber(port_text);
  if (number == 0) return "port \"" + std::string(port_text) + "\" is not a number from 1 to 65535";
  const std::string text = std::string(parts.host) + ":" + std::to_string(number);
  // Reached only when host and port have passed, so a refused address leaves the board as it was.
  // Telnet keeps host and port apart, the others one "host:port" text.
  switch (service) {
    case Service::kTelnet:
      board.host = parts.host;
      board.port = number;
      break;
    case Service::kSsh: board.ssh = text; break;
    case Service::kRlogin: board.rlogin = text; break;
  }
  return "";
}

bool HasService(const InternetBoard& board) {
  return !board.host.empty() || !board.ssh.empty() || !board.rlogin.empty();
}

}  // namespace vinta::lists
