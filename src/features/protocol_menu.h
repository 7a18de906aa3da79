// The protocol file VINTA.PRO and the caller's choice of a transfer protocol. The
// file holds records of three lines: the menu line, whose first character is the
// key that chooses the protocol; the transfer program's command line; a line that
// is not used.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "session/caller_terminal.h"
#include "session/text_file.h"

namespace vinta::features {

inline const std::string kProtocolFile = "VINTA.PRO";

// One record of the protocol file.
struct ProtocolRecord {
  std::string menu_line;
  std::string command_line;
};

// Reads the next record: false at the end of the file or at a record whose menu
// line is empty. A record without its command line is a read failure at site; the
// unused third line may be missing at the end of the file.
bool ReadProtocolRecord(session::TextFile& file, session::Site site, ProtocolRecord& record);

// The menu line of each record, in bright cyan.
void ShowProtocolMenu(session::CallerTerminal& terminal, platform::FileSystem& files);

// The command line of the first record whose menu line begins with key; none when
// no record does.
std::optional<std::string> FindProtocolCommand(platform::FileSystem& files, char key);

// "Select protocol or (A)bort download? ", asked again while the answer is empty.
std::string AskForProtocol(session::CallerTerminal& terminal);

}  // namespace vinta::features
