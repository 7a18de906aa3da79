// A board of an internet BBS list (a SyncTERM dialing directory, a qodem phone
// book, a CSV export or a user database) as its readers find it, whole, before it
// becomes a record of a searchable list and an entry of the list's details.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lists/telnet_address.h"

namespace vinta::lists {

inline constexpr int kSshPort = 22;
inline constexpr int kRloginPort = 513;

struct InternetBoard {
  std::string name;
  std::string host;  // the telnet host; empty for a board reached only otherwise
  int port = kTelnetPort;
  std::string ssh;     // "host:port", empty when the board gives none
  std::string rlogin;  // "host:port", empty when the board gives none
  std::string web;
  std::string location;
  std::string software;
  std::string sysop;
  std::string comment;
  std::int64_t line = 0;  // where the board's entry starts in its file, from 1
};

// The services a board of a list may be reached by.
enum class Service { kTelnet, kSsh, kRlogin };

// An entry that could not be taken, and why.
struct ListProblem {
  std::int64_t line = 0;
  std::string what;
};

// Where a reader of a list puts what it finds, as it finds it: the telnet boards
// in the list's order, the entries it leaves out, and, when the file cannot be
// read as its form at all, why (then nothing else counts).
class BoardSink {
 public:
  virtual ~BoardSink() = default;
  virtual void Board(const InternetBoard& board) = 0;
  virtual void Problem(const ListProblem& problem) = 0;
  virtual void NotTelnet() = 0;
  virtual void Unusable(std::string why) = 0;
};

// No entry of a list of boards comes near this length: a longer line is not read,
// and none of its bytes is kept.
inline constexpr std::size_t kListLineCap = std::size_t{64} * 1024;

// A reader of one form of list, given the file's lines one after the other.
class BoardReader {
 public:
  virtual ~BoardReader() = default;
  // The next line, without its line end, and its number from 1.
  virtual void Line(std::string_view line, std::int64_t number) = 0;
  // A line longer than kListLineCap, of which start is the first kListLineCap
  // bytes: the entry it stands in is left out, as a problem at that line
  // (LongLineProblem).
  virtual void LongLine(std::string_view start, std::int64_t number) = 0;
  // After the last line.
  virtual void End() = 0;
};

// The problem of a line longer than kListLineCap.
ListProblem LongLineProblem(std::int64_t number);

// The lines of a text, each without its end (CR LF, LF or a CR alone).
std::vector<std::string_view> TextLines(std::string_view text);

// The text without blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

// Sets the board's address of the service from an address, which may carry
// ":port" (that port wins; a colon with nothing after it carries none) or a
// scheme ("telnet://", "ssh://", "rlogin://" in any case) in front, and a separate
// port text, which may be empty (the service's usual port). Why not, when the
// address is empty, the host is of no form that HostProblem takes, or a port is
// no number in 1-65535. An address of any length is taken: the record shows the
// start of one too long for its column (BoardRecord).
std::string TakeAddress(std::string_view address, std::string_view port, InternetBoard& board,
                        Service service = Service::kTelnet);

// Whether the board gives an address of any of the services.
bool HasService(const InternetBoard& board);

}  // namespace vinta::lists
