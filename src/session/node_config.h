// The node configuration file VINTAx.DEF: seventeen comma-separated fields on one line.
#pragma once

#include <cstdint>
#include <string>

namespace vinta::session {

struct NodeConfig {
  std::int16_t MinutesAllowedCfg = 0;  // 0: the time left on the board
  std::int16_t IdleMinutes = 3;        // minutes to finish an input line
  std::int16_t BoardType = 1;          // a number of BoardTypes() (session/board_types.h)
  std::int16_t ColourAllowed = 1;      // 1: honour the drop file's colour; 0: start without
  std::string SysopName = "SYSOP";
  std::string BoardName = "The BBS";
  std::string ComPort = "COM1";
  std::int16_t Handshake = 0;  // 0 none, 1 XON/XOFF, 2 CTS, 3 both
  std::string BoardDir = "C:\\BOARD\\";
  std::int16_t SelectEnabled = 1;
  std::string SelectDir = "C:\\LIST\\";
  std::int16_t ViewEnabled = 1;
  std::string ViewDir = "C:\\ADV\\";
  std::int16_t AddEnabled = 1;
  std::string AddDir = "C:\\LIST\\";
  std::int16_t DownloadEnabled = 1;
  std::string DownloadDir = "C:\\DOWNLIST\\";
  bool operator==(const NodeConfig&) const = default;
};

// Every field set to its default.
void NodeConfigDefaults(NodeConfig& config);

// A text as the file can hold it: a double quote would end the item when the file
// is read, so each becomes an apostrophe.
std::string StorableText(std::string text);

// The one line of the file (without its CR LF).
std::string FormatNodeConfig(const NodeConfig& config);

}  // namespace vinta::session

namespace vinta::platform {
class FileSystem;
}

namespace vinta::session {
class Door;

// Reads VINTA + NodeId + .DEF from the board directory, or VINTA1.DEF when the start
// asks for node 1's values where a node has none of its own. A missing or unreadable
// file is reported on the local screen and ends the program.
void ReadNodeConfig(Door& door);
// Writes the configuration to the named file, creating or replacing it. A failure
// is thrown, for the caller to show: only it knows how to keep the sysop's edits.
void WriteNodeConfig(platform::FileSystem& files, const NodeConfig& config, const std::string& name);
// The name of a node's configuration file.
std::string NodeConfigName(const std::string& node_id);

}  // namespace vinta::session
