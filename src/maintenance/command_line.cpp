/*
 * Turns the program's arguments into one CommandLine: an answer that ends the run with its text
 * and exit code, a request to convert, probe or export a list, or the tail, node range and
 * settings of a door start. ReadCommandLine goes through the arguments once from left to right,
 * and the helpers it calls store each value in the command and return an empty string, or the
 * reason why the value cannot be used. Which options may stand together is settled only after the
 * last argument, so their order on the line does not matter. WithSettings is the second step for a
 * door: it lays the settings read here over the environment, so that the rest of the program looks
 * up one source.
 */
#include "maintenance/command_line.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string_view>
#include <utility>

#include "maintenance/list_converter.h"
#include "session/board_types.h"
#include "session/shared_texts.h"

namespace vinta::maintenance {

namespace {

// A type's number, its name padded to name_width and its drop file.
std::string BoardTypeCell(const session::BoardType& type, std::size_t name_width) {
  std::string name = type.short_name;
  // The larger of the two widths pads a short name and leaves a longer one whole, where a plain
  // resize to name_width would cut it.
  name.resize(std::max(name_width, name.size()), ' ');
  return std::to_string(type.number) + " " + name + session::DropFileName(type, "<NODE>");
}

// The types in two columns, the first half on the left.
std::string BoardTypeTable() {
  constexpr std::size_t kLeftNameWidth = 16;
  constexpr std::size_t kRightColumn = 38;
  constexpr std::size_t kRightNameWidth = 14;
  const std::span<const session::BoardType> types = session::BoardTypes();
  // Rounded up, so that an odd count puts the extra type on the left: 5 types make 3 rows, types 0
  // to 2 on the left and 3 and 4 on the right, and the last row has no right cell.
  const std::size_t rows = (types.size() + 1) / 2;
  std::string table;
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line = BoardTypeCell(types[row], kLeftNameWidth);
    if (row + rows < types.size()) {
      // Pads the left cell to 38 characters, before the two blanks of indent are added; a left
      // cell longer than that would be cut here.
      line.resize(kRightColumn, ' ');
      line += BoardTypeCell(types[row + rows], kRightNameWidth);
    }
    table += "  " + line + "\n";
  }
  return table;
}

// Before the table of board types: the forms of the command line and its options.
constexpr const char* kUsageHead =
    "Usage: bbsvinta [OPTION]... [NODE]\n"
    "       bbsvinta /L\n"
    "       bbsvinta [--board DIR] --nodes\n"
    "       bbsvinta [--board DIR] --watch [NODE]\n"
    "       bbsvinta --convert INPUT OUTPUT [--area-column N]\n"
    "       bbsvinta --probe LIST [--timeout SECONDS] [--lock-wait SECONDS]\n"
    "                [--reach public|any]\n"
    "       bbsvinta --export syncterm|csv|json|html LIST OUTPUT\n"
    "       bbsvinta -h | --help | -V | --version\n"
    "\n"
    "A BBS door that keeps the sysop's lists of other bulletin boards. The board\n"
    "starts it for one caller, in the door's directory: it reads VINTA<NODE>.DEF\n"
    "there and the drop file that the node's board type names. NODE is 1 when\n"
    "none is given. /L, anywhere on the line, starts the local maintenance menu\n"
    "(node setup, list conversion, local test runs).\n"
    "\n"
    "Options (each VALUE may also follow an '=', as in --node=1-4; an option named\n"
    "after a variable of the environment below wins over it):\n"
    "  --board DIR         the board directory, as if the door were started there\n"
    "  --node N            the node; one without a VINTA<N>.DEF takes VINTA1.DEF's\n"
    "                      values, and a caller finds it busy while a door runs it\n"
    "  --node FIRST-LAST   the lowest node of the range that no running door has;\n"
    "                      when all are taken the caller is shown VINTA.BSY\n"
    "  --drop-file PATH    the drop file to read (the board's %f); its name tells its\n"
    "                      type (DOOR32.SYS, DOOR.SYS, DORINFO1.DEF ...), otherwise\n"
    "                      the node's board type does\n"
    "  --line LINE         the caller's line (VINTA_LINE)\n"
    "  --connect off|public|any\n"
    "                      whether callers may be connected to listed boards\n"
    "                      (VINTA_CONNECT)\n"
    "  --charset cp437|utf8|auto\n"
    "                      the callers' character set (VINTA_CHARSET)\n"
    "  --clear ansi|ff     how the callers' screens are cleared (VINTA_CLEAR; ff:\n"
    "                      the FF alone)\n"
    "  --run-dir DIR       where the nodes are published (VINTA_RUN_DIR)\n"
    "  --nodes             list the nodes that are running and their callers\n"
    "  --watch [NODE]      show a running node's screen here and take its keys;\n"
    "                      Ctrl-] detaches\n"
    "  --convert INPUT OUTPUT\n"
    "                      convert a BBS list into the searchable list OUTPUT and\n"
    "                      print its count and its VINTA.BBS and VINTA.HED lines;\n"
    "                      INPUT is a SyncTERM dialing directory or a CSV list\n"
    "                      with a header line (telnet boards), or, with\n"
    "  --area-column N     a raw phone list whose area codes start at column N\n"
    "  --probe LIST        try every board of an internet list (a TCP connect to its\n"
    "                      host:port), mark it in the record's last column, + it\n"
    "                      answered, - it did not, note the date of each answer in\n"
    "                      LIST's .SEN file, keep each board's tries, answers, last\n"
    "                      answer and first silent try since in LIST's .BBD details\n"
    "                      (the board's card that callers see: \"answered on DATE\",\n"
    "                      \"no answer since DATE (last answered DATE)\" or \"not\n"
    "                      tried yet\") and print how many answered\n"
    "  --timeout SECONDS   with --probe: the time to look up all the names, and then\n"
    "                      each board's time to connect (1-300, 5 when not given)\n"
    "  --lock-wait SECONDS with --probe: how long to wait for LIST's .LCK lock, which\n"
    "                      another probe or a conversion holds while it puts its\n"
    "                      list in place (0-3600, 30 when not given)\n"
    "  --reach public|any  with --probe: connect only to the public internet (no\n"
    "                      address of this host or a private or reserved network),\n"
    "                      the default, or to any address\n"
    "  --export FORMAT LIST OUTPUT\n"
    "                      publish an internet list with its details and its\n"
    "                      probe's marks and dates as OUTPUT: a SyncTERM dialing\n"
    "                      directory (syncterm) or a CSV list (csv), which\n"
    "                      --convert reads back into the same boards, JSON (json),\n"
    "                      or a web page that sorts and filters its table (html)\n"
    "\n"
    "Board types (setup field 3) and their drop files:\n";

// After it: the environment.
constexpr const char* kUsageTail =
    "\n"
    "Environment:\n"
    "  VINTA_LINE          where the caller is: stdio (standard input and output),\n"
    "                      telnet (a telnet socket on standard input and output),\n"
    "                      tcp:[HOST:]PORT (a connection the door makes); unset,\n"
    "                      the COM port of the configuration (or DOOR32.SYS's socket)\n"
    "  VINTA_COM1..4       the device of each COM port (/dev/ttyS0../dev/ttyS3)\n"
    "  VINTA_CHARSET       cp437, utf8 or auto (ask the caller's terminal); unset,\n"
    "                      auto on standard input/output and sockets, else cp437\n"
    "  VINTA_CLEAR         ansi: clear the caller's screen with ESC [H ESC [2J after\n"
    "                      the FF (always so for a UTF-8 terminal)\n"
    "  VINTA_CONNECT       off, public or any: whether a caller may be connected to\n"
    "                      the boards of an internet list (public: no address of\n"
    "                      this host or a private or reserved network); off unset\n"
    "  VINTA_LOCAL         the sysop's screen: a terminal device, or none; unset,\n"
    "                      the controlling terminal, or none when VINTA_LINE is set\n"
    "  VINTA_DRIVE_C, ...  the directory a DOS drive letter stands for (C: is the\n"
    "                      door's directory when unset)\n"
    "  VINTA_RUN_DIR       where running doors publish their nodes for --nodes and\n"
    "                      --watch (else .run in the board directory)\n"
    "\n"
    "A start that cannot serve the caller says why on standard error (unless that\n"
    "is the caller's line or the journal), in the system log, in VINTA.ERR and in\n"
    "VINTA.LOG. See bbsvinta(1).\n";

// The order matters to the reader of a refusal, which lists these as "off, public or any". The
// usage text names the same values by hand and has to be kept in step.
constexpr std::string_view kConnectValues[] = {"off", "public", "any"};
constexpr std::string_view kCharsetValues[] = {"cp437", "utf8", "auto"};
constexpr std::string_view kClearValues[] = {"ansi", "ff"};

// An empty list of values means that any text but an empty one is accepted. A row added here is
// recognized and stored without further code, as TakesValue and TakeValue both look options up in
// this table.
constexpr SettingOption kSettingOptions[] = {
    {"--line", "VINTA_LINE", {}},
    {"--connect", "VINTA_CONNECT", kConnectValues},
    {"--charset", "VINTA_CHARSET", kCharsetValues},
    {"--clear", "VINTA_CLEAR", kClearValues},
    {"--run-dir", "VINTA_RUN_DIR", {}},
};

}  // namespace

std::span<const SettingOption> SettingOptions() { return kSettingOptions; }

platform::EnvironmentLookup WithSettings(const CommandLine& command, platform::EnvironmentLookup environment) {
  if (command.settings.empty()) return environment;
  // The lookup owns its copies of the environment and the settings, so it may outlive the command.
  // The pointer it returns for a setting points into its own copy and is good only as long as this
  // function object lives.
  return [environment = std::move(environment), settings = command.settings](const char* name) -> const char* {
    const auto given = settings.find(std::string_view(name));
    return given != settings.end() ? given->second.c_str() : environment(name);
  };
}

std::string UsageText() { return kUsageHead + BoardTypeTable() + kUsageTail; }

std::string RefusalText(const std::string& why) { return "bbsvinta: " + why + "\n\n" + UsageText(); }

namespace {

// Sets answered, which makes the program print both texts and end without starting a door. The
// exit code keeps its default here; ConversionRefusal is the one that changes it.
CommandLine Answered(std::string output, std::string error) {
  CommandLine command;
  command.answer = {true, std::move(output), std::move(error)};
  return command;
}

CommandLine Refusal(const std::string& why) { return Answered("", RefusalText(why)); }

// The exit code shared by refused conversions, probes and exports, so that a script can tell them
// by their status.
constexpr int kRefusedConversion = 2;

CommandLine ConversionRefusal(const std::string& why) {
  CommandLine command = Refusal(why);
  command.answer.exit_code = kRefusedConversion;
  return command;
}

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12a" is turned down because the stop is not the end. It also takes no leading blank or plus
// sign, and reports a number too large for an int as an error, so nothing wraps round into the
// range.
std::optional<int> WholeNumber(std::string_view text, int lowest, int highest) {
  int number = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end || number < lowest || number > highest) return std::nullopt;
  return number;
}

std::optional<int> NodeNumber(std::string_view text) { return WholeNumber(text, 1, 999); }

// N or FIRST-LAST; why not, when it is neither.
std::string ReadNodeRange(std::string_view value, std::optional<NodeRange>& nodes) {
  const std::string shown = "--node " + std::string(value);
  const std::size_t dash = value.find('-');
  // Without a dash the substr takes the whole value, and last is then the same number: "3" becomes
  // the range 3 to 3. "1-4" gives 1 and 4, while "-4" fails on its empty first half and "1-4-6" on
  // the "4-6" after the first dash.
  std::optional<int> first = NodeNumber(value.substr(0, dash));
  std::optional<int> last = dash == std::string_view::npos ? first : NodeNumber(value.substr(dash + 1));
  if (!first || !last) return shown + ": a node is a number from 1 to 999, a range FIRST-LAST";
  // Checked before the size, since a reversed range has a count below 1 and would pass the limit.
  if (*last < *first) return shown + ": the range is reversed";
  // Both ends count, hence the 1: 1-4 holds 4 nodes.
  if (*last - *first + 1 > kLargestNodeRange)
    return shown + ": a range holds at most " + std::to_string(kLargestNodeRange) + " nodes";
  nodes = NodeRange{*first, *last};
  return "";
}

// The area-code column of a raw phone list, as the conversion utility takes it.
std::string ReadAreaColumn(std::string_view value, int& column) {
  // NodeNumber serves only to parse here, from 1 to 999; the real bounds are the converter's own
  // constants. As 0 can never be stored, a column of 0 means everywhere else that the option was
  // not given.
  std::optional<int> number = NodeNumber(value);
  if (!number || *number < kFirstAreaColumn || *number > kLastAreaColumn)
    return "--area-column " + std::string(value) + ": a column from " + std::to_string(kFirstAreaColumn) + " to " +
           std::to_string(kLastAreaColumn);
  column = *number;
  return "";
}

// Seconds of --timeout or --lock-wait, from lowest to highest.
std::string ReadSeconds(std::string_view option, std::string_view value, int lowest, int highest,
                        std::optional<int>& seconds) {
  // A value out of bounds leaves seconds empty, and the text returned makes the caller refuse the
  // whole command line.
  seconds = WholeNumber(value, lowest, highest);
  if (seconds) return "";
  return std::string(option) + " " + std::string(value) + ": whole seconds from " + std::to_string(lowest) + " to " +
         std::to_string(highest);
}

// The options of a probe, whose refusals end with the exit code of a refused probe.
bool IsProbeOption(std::string_view option) {
  return option == "--timeout" || option == "--lock-wait" || option == "--reach";
}

// --reach public or any: which addresses the probe may connect to.
std::string ReadReach(std::string_view value, std::optional<platform::ConnectReach>& reach) {
  // The value is optional so that SettledProbe can tell an absent option from a given one and
  // leave the request's own default alone.
  if (value == "public") {
    reach = platform::ConnectReach::kPublic;
  } else if (value == "any") {
    reach = platform::ConnectReach::kAny;
  } else {
    return "--reach " + std::string(value) + ": public or any";
  }
  return "";
}

const SettingOption* FindSetting(std::string_view option) {
  // The pointer leads into the constant table and stays good for the whole run; a null one means
  // that the option is no setting.
  const auto found = std::ranges::find(kSettingOptions, option, &SettingOption::option);
  return found == std::end(kSettingOptions) ? nullptr : &*found;
}

// "a, b or c".
std::string Alternatives(std::span<const std::string_view> values) {
  std::string text;
  for (std::size_t at = 0; at < values.size(); ++at) {
    // "or" goes before the last value and a comma before the others between: two values read "ansi
    // or ff", three "cp437, utf8 or auto".
    if (at > 0) text += at + 1 == values.size() ? " or " : ", ";
    text += values[at];
  }
  return text;
}

// A setting option's value, kept for its variable; why not, when it is none of its values.
std::string ReadSetting(const SettingOption& setting, const std::string& value, CommandLine& command) {
  const std::string option(setting.option);
  // Tested first because the settings without a list of values, such as --line, have no other
  // check.
  if (value.empty()) return option + " needs a value";
  if (!setting.values.empty() && std::ranges::find(setting.values, value) == setting.values.end())
    return option + " " + value + ": " + Alternatives(setting.values);
  // Kept under the name of the variable, which is what WithSettings is asked for. A setting given
  // twice keeps the later value.
  command.settings[setting.variable] = value;
  return "";
}

// The options that take a value, and where it goes; why not, when the value is unusable.
std::string TakeValue(std::string_view option, const std::string& value, CommandLine& command) {
  // Expects an option that TakesValue has accepted. The last branch takes whatever is left as
  // --node, so a new option needs its own branch here as well as its name in TakesValue, or its
  // value would be read as a node range.
  if (const SettingOption* setting = FindSetting(option)) return ReadSetting(*setting, value, command);
  if (option == "--board") {
    command.board = value;
  } else if (option == "--drop-file") {
    command.drop_file = value;
  } else if (option == "--area-column") {
    return ReadAreaColumn(value, command.area_column);
  } else if (option == "--timeout") {
    return ReadSeconds(option, value, 1, kLongestProbeTimeout, command.timeout);
  } else if (option == "--lock-wait") {
    return ReadSeconds(option, value, 0, kLongestLockWait, command.lock_wait);
  } else if (option == "--reach") {
    return ReadReach(value, command.reach);
  } else {
    return ReadNodeRange(value, command.nodes);
  }
  // Only --board and --drop-file come this far; the other branches return the verdict of their own
  // reader. The empty value already stored does no harm, as the refusal replaces the command.
  if (value.empty()) return std::string(option) + " needs a value";
  return "";
}

bool TakesValue(std::string_view option) {
  return FindSetting(option) != nullptr || option == "--board" || option == "--node" || option == "--drop-file" ||
         option == "--area-column" || IsProbeOption(option);
}

// Takes INPUT and OUTPUT after --convert at arguments[at]; why not, when they are missing.
std::string TakeConversion(const std::vector<std::string>& arguments, std::size_t& at, CommandLine& command) {
  // OUTPUT stands at at + 2, so that index must exist: with "--convert a" the size is 2 and the
  // request is refused before anything past the end is read.
  if (at + 2 >= arguments.size() || arguments[at + 1].empty() || arguments[at + 2].empty())
    return "--convert needs INPUT and OUTPUT";
  // The column is 0 for now because --area-column may still follow; SettledConversion fills it in.
  command.convert = ConvertRequest{arguments[at + 1], arguments[at + 2], 0};
  // Leaves at on OUTPUT, and the loop's own step then moves to the argument after it.
  at += 2;
  return "";
}

// Takes LIST after --probe at arguments[at]; why not, when it is missing.
std::string TakeProbe(const std::vector<std::string>& arguments, std::size_t& at, CommandLine& command) {
  if (at + 1 >= arguments.size() || arguments[at + 1].empty()) return "--probe needs LIST";
  // Only the list is set; the time limits and the reach keep the request's defaults until
  // SettledProbe has seen the whole line.
  command.probe = ProbeRequest{arguments[at + 1]};
  at += 1;
  return "";
}

std::optional<ExportFormat> ExportFormatNamed(std::string_view name) {
  if (name == "syncterm") return ExportFormat::kSyncterm;
  if (name == "csv") return ExportFormat::kCsv;
  if (name == "json") return ExportFormat::kJson;
  if (name == "html") return ExportFormat::kHtml;
  return std::nullopt;
}

// Takes FORMAT, LIST and OUTPUT after --export at arguments[at]; why not, when
// they are missing or the format is none.
std::string TakeExport(const std::vector<std::string>& arguments, std::size_t& at, CommandLine& command) {
  if (at + 3 >= arguments.size() || arguments[at + 2].empty() || arguments[at + 3].empty())
    return "--export needs FORMAT, LIST and OUTPUT";
  // An empty FORMAT is not tested above, since it matches no name here and is refused with the
  // unknown ones.
  const std::optional<ExportFormat> format = ExportFormatNamed(arguments[at + 1]);
  if (!format) return "--export " + arguments[at + 1] + ": syncterm, csv, json or html";
  command.exported = ExportRequest{*format, arguments[at + 2], arguments[at + 3]};
  at += 3;
  return "";
}

// True when anything was given that only a door start can use, a bare argument such as a node or
// /L included. The options of conversions and probes are left out, as each of those checks the
// other's itself or is reached after they are ruled out.
bool HasDoorOptions(const CommandLine& command) {
  return !command.tail.empty() || command.nodes || !command.settings.empty() || !command.board.empty() ||
         !command.drop_file.empty();
}

// A probe stands alone: only --timeout, --lock-wait and --reach may go with it, and
// only with it.
CommandLine SettledProbe(CommandLine command) {
  // An export need not be looked for: ReadCommandLine has already refused one together with a
  // probe.
  if (command.convert || command.area_column != 0 || HasDoorOptions(command))
    return ConversionRefusal("--probe takes no node and no other option than --timeout, --lock-wait and --reach");
  // Each value replaces the request's default only when its option was given.
  if (command.timeout) command.probe->timeout_seconds = *command.timeout;
  if (command.lock_wait) command.probe->lock_wait_seconds = *command.lock_wait;
  if (command.reach) command.probe->reach = *command.reach;
  return command;
}

// A conversion stands alone: only --area-column may go with it, and only with it.
CommandLine SettledConversion(CommandLine command) {
  // A plain door start comes through here too and leaves unchanged, unless it carries an area
  // column that has no conversion to belong to.
  if (!command.convert) {
    if (command.area_column != 0) return Refusal("--area-column goes with --convert");
    return command;
  }
  if (HasDoorOptions(command))
    return ConversionRefusal("--convert takes no node and no other option than --area-column");
  // Still 0 when no column was given.
  command.convert->area_column = command.area_column;
  return command;
}

}  // namespace

// Goes over the arguments twice. The first pass looks only for help and version, so these win
// wherever they stand, even after a faulty option or in the place of another option's value:
// "--board --help" prints the usage.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return Answered(UsageText(), "");
    if (argument == "--version" || argument == "-V")
      return Answered("bbsvinta (" + session::ProgramName + ") " + session::ProgramVersion + "\n", "");
  }
  CommandLine command;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    // Every argument without a leading dash joins the tail, separated by a blank, so "2 /L"
    // reaches the door start as one text.
    if (!argument.starts_with('-')) {
      if (!command.tail.empty()) command.tail += ' ';
      command.tail += argument;
      continue;
    }
    // These three take separate arguments and must match exactly. A form such as --probe=LIST
    // passes them by and is refused below as an unknown option.
    if (argument == "--convert") {
      const std::string problem = TakeConversion(arguments, at, command);
      if (!problem.empty()) return ConversionRefusal(problem);
      continue;
    }
    if (argument == "--probe" || argument == "--export") {
      const std::string problem =
          argument == "--probe" ? TakeProbe(arguments, at, command) : TakeExport(arguments, at, command);
      if (!problem.empty()) return ConversionRefusal(problem);
      continue;
    }
    // Only the first equals sign divides, so a value may hold more of them: "--line=a=b" gives
    // --line the value "a=b". Without one, substr takes the whole argument as the option.
    const std::size_t equals = argument.find('=');
    const std::string option = argument.substr(0, equals);
    if (!TakesValue(option)) return Refusal("unknown option " + argument);
    // Must stand before the next step, which moves at forward and reads there. An option with an
    // equals sign and nothing after it passes, and its empty value is refused by the reader of
    // that option.
    if (equals == std::string::npos && at + 1 == arguments.size()) return Refusal(option + " needs a value");
    // The following argument is taken as the value even when it begins with a dash.
    const std::string value = equals == std::string::npos ? arguments[++at] : argument.substr(equals + 1);
    const std::string problem = TakeValue(option, value, command);
    // A bad value of an option that belongs to a conversion or a probe ends with their exit code,
    // even if no --convert or --probe has been read yet.
    if (!problem.empty())
      return option == "--area-column" || IsProbeOption(option) ? ConversionRefusal(problem) : Refusal(problem);
  }
  // A bare argument beside --node, as in "--node 3 5", leaves two claims to the node. Conversions,
  // probes and exports are passed over here so that they are refused in their own words and with
  // their own exit code.
  if (command.nodes && !command.tail.empty() && !command.convert && !command.probe && !command.exported)
    return Refusal("the node is named twice: --node and " + command.tail);
  // Comes before the probe and the conversion are settled, because neither of them looks for an
  // export.
  if (command.exported && (command.convert || command.probe || command.area_column != 0 || command.timeout ||
                           command.lock_wait || command.reach || HasDoorOptions(command)))
    return ConversionRefusal("--export takes no node and no other option");
  if (command.probe) return SettledProbe(std::move(command));
  // No probe was asked for at this point, so its options have nothing to apply to.
  if (command.timeout || command.lock_wait || command.reach)
    return Refusal("--timeout, --lock-wait and --reach go with --probe");
  return SettledConversion(std::move(command));
}

}  // namespace vinta::maintenance
