// The options a sysop types at a shell or writes into a service's command line,
// read before any door or menu runs.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
  int lock_wait_seconds = kDefaultLockWait;    // for the list's lock (list_lock.h)
  platform::ConnectReach reach = platform::ConnectReach::kPublic;  // which addresses may be connected to
};

// --export FORMAT LIST OUTPUT: an internet list published in one of the formats.
enum class ExportFormat { kSyncterm, kCsv, kJson, kHtml };
struct ExportRequest {
  ExportFormat format = ExportFormat::kSyncterm;
  std::string list;
  std::string output;
};

// The nodes that --node names: one (first == last) or a range to take the first free one of.
struct NodeRange {
  int first = 0;
  int last = 0;
};

// An option that stands for a variable of the environment, so that a service's
// command line needs no environment; given, it wins over the variable. values: the
// values it takes, or none for any that is not empty.
struct SettingOption {
  std::string_view option;
  const char* variable;
  std::span<const std::string_view> values;
};

// --line, --connect, --charset, --clear and --run-dir.
std::span<const SettingOption> SettingOptions();

// The command line read.
struct CommandLine {
  CommandLineAnswer answer;  // when answered, nothing else is done
  std::string tail;          // the arguments that are no options, joined by blanks
  // The values of the setting options given, by the variable each stands for.
  std::map<std::string, std::string, std::less<>> settings;
  std::string board;               // --board DIR: the board directory; empty when not given
  std::optional<NodeRange> nodes;  // --node N or --node FIRST-LAST
  std::string drop_file;           // --drop-file PATH: the drop file to read; empty when not given
  int area_column = 0;             // --area-column N, which goes with --convert
  std::optional<ConvertRequest> convert;
  std::optional<int> timeout;                   // --timeout SECONDS, which goes with --probe
  std::optional<int> lock_wait;                 // --lock-wait SECONDS, which goes with --probe
  std::optional<platform::ConnectReach> reach;  // --reach public|any, which goes with --probe
  std::optional<ProbeRequest> probe;
  std::optional<ExportRequest> exported;  // --export
};

// The most nodes that one --node range may name.
inline constexpr int kLargestNodeRange = 99;

// -h or --help gives the usage, -V or --version the name and version; the setting
// options, --board, --node and --drop-file take a value, as the next argument or
// after '='; a setting option's value is refused when it is none of its values.
// Any other argument that starts with '-' is refused with the usage, so no node is
// ever called so, and so is a node named both by --node and on the tail.
// --convert takes the next two arguments; --area-column (1-68) goes with it only,
// and the conversion takes no node. --probe takes the next argument, --timeout
// (1-300), --lock-wait (0-3600) and --reach (public or any) go with it only, and it
// takes no node. --export takes the next three arguments (FORMAT syncterm, csv,
// json or html) and no other option. A refused conversion, probe or export ends
// with exit code 2.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments);

// The environment with the values of the command line's setting options in the
// place of their variables.
platform::EnvironmentLookup WithSettings(const CommandLine& command, platform::EnvironmentLookup environment);

// The usage text of --help.
std::string UsageText();

// What standard error gets when a start is refused: why, then the usage.
std::string RefusalText(const std::string& why);

}  // namespace vinta::maintenance
