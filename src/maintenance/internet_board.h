// A board of an internet BBS list (a SyncTERM dialing directory or a CSV export)
// as its readers find it, before it becomes a record of a searchable list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "features/telnet_address.h"

namespace vinta::maintenance {

using features::kTelnetPort;

struct InternetBoard {
  std::string name;
  std::string host;
  int port = kTelnetPort;
  std::string location;
  std::string software;
  int line = 0;  // where the board's entry starts in its file, from 1
};

// An entry that could not be taken, and why.
struct ListProblem {
  int line = 0;
  std::string what;
};

// What a reader made of a list: its telnet boards in the list's order, the
// entries it left out, and, when the file cannot be read as its form at all,
// why (then nothing else counts).
struct BoardReading {
  std::vector<InternetBoard> boards;
  std::vector<ListProblem> problems;
  int not_telnet = 0;
  std::string unusable;
};

// The lines of a text, each without its end (CR LF, LF or a CR alone).
std::vector<std::string_view> TextLines(std::string_view text);

// The text without blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

// Sets the board's host and port from an address, which may carry ":port" (that
// port wins) or a "telnet://" in front, and a separate port text, which may be
// empty (port 23). Why not, when the address is empty, the host is of no form
// that features::HostProblem takes, a port is no number in 1-65535, or
// "host:port" does not fit a record's address field.
std::string TakeAddress(std::string_view address, std::string_view port, InternetBoard& board);

}  // namespace vinta::maintenance
