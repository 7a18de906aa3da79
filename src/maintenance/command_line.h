// The options a sysop types at a shell or writes into a service's command line,
// read before any door or menu runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/connect_setting.h"

namespace vinta::maintenance {

// What the command line asks for: nothing more (the door or the menu runs), or
// texts for standard output and standard error, after which the program ends.
struct CommandLineAnswer {
  bool answered = false;
  std::string output;
  std::string error;
  int exit_code = 0;
};

// --convert INPUT OUTPUT [--area-column N]: a list converted without the menu.
struct ConvertRequest {
  std::string input;
  std::string output;
  int area_column = 0;  // given: INPUT is a raw phone list with its area codes there
};

// --probe LIST [--timeout SECONDS] [--lock-wait SECONDS] [--reach public|any]:
// which boards of an internet list answer.
inline constexpr int kDefaultProbeTimeout = 5;
inline constexpr int kLongestProbeTimeout = 300;
inline constexpr int kDefaultLockWait = 30;
inline constexpr int kLongestLockWait = 3600;
struct ProbeRequest {
  std::string list;
  int timeout_seconds = kDefaultProbeTimeout;  // for all the lookups together, then each board's connects
  int lock_wait_seconds = kDefaultLockWait;    // for the doors that read the list to let go of it
  platform::ConnectReach reach = platform::ConnectReach::kPublic;  // which addresses may be connected to
};

// The nodes that --node names: one (first == last) or a range to take the first free one of.
struct NodeRange {
  int first = 0;
  int last = 0;
};

// The command line read.
struct CommandLine {
  CommandLineAnswer answer;        // when answered, nothing else is done
  std::string tail;                // the arguments that are no options, joined by blanks
  bool line_given = false;         // --line VALUE or --line=VALUE, which stands anywhere
  std::string line;                // its value: the caller's line, as VINTA_LINE names one
  std::string board;               // --board DIR: the board directory; empty when not given
  std::optional<NodeRange> nodes;  // --node N or --node FIRST-LAST
  std::string drop_file;           // --drop-file PATH: the drop file to read; empty when not given
  int area_column = 0;             // --area-column N, which goes with --convert
  std::optional<ConvertRequest> convert;
  std::optional<int> timeout;                   // --timeout SECONDS, which goes with --probe
  std::optional<int> lock_wait;                 // --lock-wait SECONDS, which goes with --probe
  std::optional<platform::ConnectReach> reach;  // --reach public|any, which goes with --probe
  std::optional<ProbeRequest> probe;
};

// The most nodes that one --node range may name.
inline constexpr int kLargestNodeRange = 99;

// -h or --help gives the usage, -V or --version the name and version; --line,
// --board, --node and --drop-file take a value, as the next argument or after '='.
// Any other argument that starts with '-' is refused with the usage, so no node is
// ever called so, and so is a node named both by --node and on the tail.
// --convert takes the next two arguments; --area-column (1-68) goes with it only,
// and the conversion takes no node. --probe takes the next argument, --timeout
// (1-300), --lock-wait (0-3600) and --reach (public or any) go with it only, and it
// takes no node. A refused conversion or probe ends with exit code 2.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The usage text of --help.
std::string UsageText();

// What standard error gets when a start is refused: why, then the usage.
std::string RefusalText(const std::string& why);

}  // namespace vinta::maintenance
