/*
 * Turns a node's configuration into the text of the setup form, and typed answers back into
 * settings. PromptFor gives the question and the limits of the answer field for a line number;
 * ApplyAnswer takes the same number with the typed text and checks it before storing it.
 * SetupLines renders the result. All three share the numbering 1 to 17, so a setting that moves
 * has to move in each of them and in the arithmetic that finds a feature from its line.
 * PrepareScreenValues alters the configuration itself and has to run before SetupLines, which
 * prints directories as they stand.
 */
#include "maintenance/setup_values.h"

#include <algorithm>
#include <span>

#include "machine/video.h"
#include "maintenance/screen.h"
#include "platform/file_system.h"
#include "session/board_types.h"
#include "session/caller_io.h"
#include "session/shared_texts.h"
#include "sys/field_editor.h"
#include "sys/string_helpers.h"

namespace vinta::maintenance {
namespace {

using session::NodeConfig;

constexpr int kLetters = sys::kFieldLetters;
constexpr int kDigits = sys::kFieldDigits;
constexpr int kAnything =
    sys::kFieldLetters | sys::kFieldDigits | sys::kFieldSymbols | sys::kFieldHighChars | sys::kFieldSpace;
constexpr int kDirectoryWidth = 41;
const std::string kDisabled = "Disabled";

// Only 1 counts as enabled; a 2 or -1 read from a file shows as NO, in step with the test in
// PrepareScreenValues.
std::string YesNo(std::int16_t enabled) { return enabled == 1 ? "YES" : "NO"; }

std::string BoardName(std::int16_t board_type) {
  const session::BoardType* type = session::FindBoardType(board_type);
  return type != nullptr ? type->name : "Unknown type" + session::NumberText(board_type);
}

// " (1)PC-Board 14.x, (2)RBBS-PC, ..." over as many rows as keep within the width.
std::vector<std::string> BoardTypeQuestion() {
  // The question starts in column 4 of the prompt box, so a full row of 70 ends in column 73 and
  // the one-digit answer still fits before column 79.
  constexpr std::size_t kWidth = 70;
  const std::span<const session::BoardType> types = session::BoardTypes();
  std::vector<std::string> rows{""};
  for (const session::BoardType& type : types) {
    std::string entry = " (" + std::to_string(type.number) + ")" + type.prompt_name;
    // Comparing addresses finds the last entry, which works only while the loop variable is a
    // reference. The blank after that entry separates the question from the answer field.
    entry += &type == &types.back() ? " " : ",";
    // Entries are not split: with 60 characters in the row, an entry of 12 would make 72 and so
    // opens a new row.
    if (rows.back().size() + entry.size() > kWidth) rows.emplace_back();
    rows.back() += entry;
  }
  return rows;
}

std::string HandshakeName(std::int16_t handshake) {
  switch (handshake) {
    case 0: return "No Handshaking";
    case 1: return "XON/XOFF only";
    case 2: return "CTS only";
    case 3: return "XON/XOFF & CTS";
    default: return "Unknown" + session::NumberText(handshake);
  }
}

std::string MinutesShown(std::int16_t minutes) {
  return minutes == 0 ? " Remaining board time" : session::NumberText(minutes);
}

// The directory setting of each feature's enable line (10, 12, 14, 16).
struct Feature {
  std::int16_t NodeConfig::*enabled;
  std::string NodeConfig::*directory;
};
constexpr Feature kFeatures[] = {
    {&NodeConfig::SelectEnabled, &NodeConfig::SelectDir},
    {&NodeConfig::ViewEnabled, &NodeConfig::ViewDir},
    {&NodeConfig::AddEnabled, &NodeConfig::AddDir},
    {&NodeConfig::DownloadEnabled, &NodeConfig::DownloadDir},
};

// The setting that a directory line (9, 11, 13, 15, 17) edits.
std::string NodeConfig::*DirectoryOf(int line) {
  if (line == 9) return &NodeConfig::BoardDir;
  return kFeatures[(line - 11) / 2].directory;
}

// A value typed in range, or nothing.
bool InRange(const std::string& typed, int low, int high, std::int16_t& value) {
  // The value is overwritten even when it is out of range, so a caller may use it only after a
  // true result.
  value = TypedNumber(typed);
  return value >= low && value <= high;
}

void ApplyYesNo(std::int16_t& setting, const std::string& typed, std::int16_t yes, std::int16_t no) {
  std::string answer = typed;
  sys::UpperCase(answer);
  if (answer.empty()) return;
  if (answer[0] == 'Y') setting = yes;
  if (answer[0] == 'N') setting = no;
}

// Nothing typed keeps the directory; otherwise it ends with its separator, since
// file names are appended to it: a DOS directory in capitals with a backslash, a
// Linux path as typed (its case matters) with a slash. Texts take the form the
// file stores, so that the screen shows what will be saved.
void ApplyDirectory(std::string& setting, std::string typed) {
  if (typed.empty()) return;
  const char separator = platform::IsLinuxPath(typed) ? '/' : '\\';
  if (separator == '\\') sys::UpperCase(typed);
  if (typed.back() != separator) typed += separator;
  setting = session::StorableText(typed);
}

// A Linux path runs to its longest; a DOS one stays within the field.
int DirectoryReach(std::string_view typed) {
  // The limit depends on the text typed so far, so it can change between 41 and 67 during one
  // edit.
  return platform::IsLinuxPath(typed) ? kLongestLinuxDirectory : kDirectoryWidth;
}

// The reach function is what makes SetupEditor::Ask choose the scrolling field; prompts without
// one get a plain field of fixed width.
FieldPrompt DirectoryPrompt(const std::string& question) {
  return {{question}, kDirectoryWidth, kAnything, DirectoryReach};
}

// A Linux path longer than the room behind its label is shown whole: the label's
// end gives way to it, down to the line's number. A DOS directory keeps its label.
std::string DirectoryLine(const std::string& label, const std::string& directory) {
  constexpr std::size_t kNumberWidth = 4;  // " 11)"
  const std::size_t columns = machine::VideoMemory::kColumns;
  if (!platform::IsLinuxPath(directory) || label.size() + directory.size() <= columns) return label + directory;
  // On 80 columns, a path of 67 leaves 80 - 67 - 1 = 12 characters of the label, and 12 + 1 + 67
  // fills the row exactly. The test before the subtraction keeps the unsigned result from wrapping
  // round when the path is as wide as the screen.
  std::size_t kept = directory.size() + 1 < columns ? columns - directory.size() - 1 : 0;
  return label.substr(0, std::max(kept, kNumberWidth)) + " " + directory;
}

}  // namespace

// The word replaces the path in the configuration itself, so enabling the feature again does not
// bring the old directory back; it has to be typed anew on its own line.
void PrepareScreenValues(NodeConfig& config) {
  for (const Feature& feature : kFeatures)
    if (config.*feature.enabled != 1) config.*feature.directory = kDisabled;
}

std::string SetupTitle(const std::string& node_id) {
  return " " + std::string(19, '\xC4') + " [  " + session::ProgramName + " 4.0  VINTA" + node_id + ".DEF Setup  ] " +
         std::string(18, '\xC4') + " ";
}

std::string DropFileName(std::int16_t board_type, const std::string& node_id) {
  constexpr std::size_t kWidth = 12;  // DORINFO1.DEF
  const session::BoardType* type = session::FindBoardType(board_type);
  std::string name = type != nullptr ? session::DropFileName(*type, node_id) : "(no file)";
  if (name.size() < kWidth) name.resize(kWidth, ' ');
  return name;
}

std::array<std::string, kSetupLines> SetupLines(const NodeConfig& c, const std::string& node_id) {
  return {
      "  1) Time user is allowed in door ------------- " + MinutesShown(c.MinutesAllowedCfg),
      "  2) Minutes allowed with no input ------------ " + session::NumberText(c.IdleMinutes),
      "  3) Type of BBS software being used ----------- " + BoardName(c.BoardType),
      "  4) Force caller to start in non-color -------- " + std::string(c.ColourAllowed == 0 ? "YES" : "NO"),
      "  5) Sysop's first name ------------------------ " + c.SysopName,
      "  6) Name of this BBS -------------------------- " + c.BoardName,
      "  7) COM port this node is using --------------- " + c.ComPort,
      "  8) Type of handshaking for this node --------- " + HandshakeName(c.Handshake),
      DirectoryLine("  9) Location of " + DropFileName(c.BoardType, node_id) + " ------------------ ", c.BoardDir),
      " 10) Enable the [S]elect BBS list function ----- " + YesNo(c.SelectEnabled),
      DirectoryLine(" 11) Location of lists for [S]elect function---- ", c.SelectDir),
      " 12) Enable the [V]iew advertisement function -- " + YesNo(c.ViewEnabled),
      DirectoryLine(" 13) Location of ads for [V]iew function ------- ", c.ViewDir),
      " 14) Enable the [A]dd listing function --------- " + YesNo(c.AddEnabled),
      DirectoryLine(" 15) Location of lists for [A]dd listing ------- ", c.AddDir),
      " 16) Enable the [D]ownload function ------------ " + YesNo(c.DownloadEnabled),
      DirectoryLine(" 17) Location of files for [D]ownloading ------- ", c.DownloadDir),
  };
}

FieldPrompt PromptFor(int line, const NodeConfig& config, const std::string& node_id) {
  switch (line) {
    // Three digits are enough for the largest value that ApplyAnswer takes here, 998.
    case 1: return {{"Number of minutes allowed (0 = remaining board time) "}, 3, kDigits};
    case 2: return {{"Number of minutes before keyboard (sleep) timeout (1-15) "}, 2, kDigits};
    case 3: return {BoardTypeQuestion(), 1, kDigits};
    case 4: return {{"Force caller into non-color mode when entering door (Y/N) "}, 3, kLetters};
    case 5: return {{"Sysop's first name "}, 20, kLetters};
    case 6: return {{"Name of this BBS "}, 30, kAnything};
    case 7: return {{"# of COM Port this node will be using (1-4) "}, 1, kDigits};
    case 8:
      // The answer field is placed behind the last row, so the part that asks for the digit has to
      // come second.
      return {{"(0)No Handshaking  (1)XON/XOFF only  (2)CTS only  (3)XON/XOFF & CTS",
               "      Select handshaking for modem on this node (0,1,2,3) "},
              1,
              kDigits};
    case 9: return DirectoryPrompt("Drive-SubDir where " + DropFileName(config.BoardType, node_id) + " is ");
    case 10: return {{"Enable the [S]elect list function (Y/N) "}, 3, kLetters};
    case 11: return DirectoryPrompt("Drive-SubDir where BBS lists are ");
    case 12: return {{"Enable the [V]iew advertisement (Y/N) "}, 3, kLetters};
    case 13: return DirectoryPrompt("Drive-SubDir where ads are ");
    case 14: return {{"Enable the [A]dd a Listing Function (Y/N) "}, 3, kLetters};
    case 15: return DirectoryPrompt("Drive-SubDir of `[A]dd listing' lists ");
    case 16: return {{"Enable the [D]ownload function (Y/N) "}, 3, kLetters};
    default: return DirectoryPrompt("Drive-SubDir of download lists ");
  }
}

// Each case repeats the limits named in its prompt, because the field itself restricts only the
// length and the kind of characters. A rejected answer is dropped without a message, and the form
// then shows the old value.
void ApplyAnswer(NodeConfig& config, int line, std::string typed) {
  std::int16_t value = 0;
  switch (line) {
    case 1:
      // Zero is a valid choice here, so an empty answer is turned away before it is converted to a
      // number.
      if (!typed.empty() && InRange(typed, 0, 998, value)) config.MinutesAllowedCfg = value;
      return;
    case 2:
      if (InRange(typed, 1, 15, value)) config.IdleMinutes = value;
      return;
    case 3:
      value = TypedNumber(typed);
      // The table of board types decides what is valid, so a type added there is accepted without
      // a change here, as long as its number fits the one-digit field.
      if (session::FindBoardType(value) != nullptr) config.BoardType = value;
      return;
    // Yes stores 0 and no stores 1: forcing the caller out of colour means that colour is not
    // allowed.
    case 4: ApplyYesNo(config.ColourAllowed, typed, 0, 1); return;
    case 5:
      sys::UpperCase(typed);
      if (!typed.empty()) config.SysopName = typed;
      return;
    case 6:
      if (!typed.empty()) config.BoardName = session::StorableText(typed);
      return;
    case 7:
      if (InRange(typed, 1, 4, value)) config.ComPort = "COM" + std::to_string(value);
      return;
    case 8:
      if (!typed.empty() && InRange(typed, 0, 3, value)) config.Handshake = value;
      return;
    case 10:
    case 12:
    case 14:
    case 16: ApplyYesNo(config.*kFeatures[(line - 10) / 2].enabled, typed, 1, 0); return;
    // The remaining lines are the directories 9, 11, 13, 15 and 17. A number outside 1 to 17 would
    // also land here, so the caller has to exclude it first.
    default: ApplyDirectory(config.*DirectoryOf(line), typed); return;
  }
}

}  // namespace vinta::maintenance
