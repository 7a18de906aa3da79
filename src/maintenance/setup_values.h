// What the node setup screen shows of a configuration, and how typed answers change
// it: free of the screen, so the rules can be checked on their own.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/node_config.h"
#include "sys/field_editor.h"

namespace vinta::maintenance {

// The number of settings on the setup screen.
inline constexpr int kSetupLines = 17;

// A disabled feature's directory becomes "Disabled": shown so, and saved so.
void PrepareScreenValues(session::NodeConfig& config);

// The title on row 2 of the setup screen.
std::string SetupTitle(const std::string& node_id);

// The seventeen lines of the setup screen: each label followed by its value.
std::array<std::string, kSetupLines> SetupLines(const session::NodeConfig& config, const std::string& node_id);

// The drop file of a board type as setting 9 names it, twelve characters wide for
// the fixed names.
std::string DropFileName(std::int16_t board_type, const std::string& node_id);

// The question of one setting: its text (one row, or two for the handshaking), the
// width of the answer field and the classes of characters it takes. A directory's
// field may hold a longer Linux path, which scrolls in it: reach gives the longest
// text by what is typed so far.
struct FieldPrompt {
  std::vector<std::string> rows;
  int width;
  int classes;
  sys::FieldEditor::Reach reach = nullptr;
};

// The longest Linux directory a setting takes: with a file name of 12 characters
// behind it, the name stays within the 79 characters that a name keeps.
inline constexpr int kLongestLinuxDirectory = 67;
FieldPrompt PromptFor(int line, const session::NodeConfig& config, const std::string& node_id);

// Changes the setting of line 1-17 by the typed answer; an answer that fails the
// setting's check changes nothing.
void ApplyAnswer(session::NodeConfig& config, int line, std::string typed);

}  // namespace vinta::maintenance
