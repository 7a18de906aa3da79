/*
 * Reads the protocol file record by record, to show its menu or to find the command line for a
 * key. Both uses open the file afresh under their own failure site and share ReadProtocolRecord,
 * so they stop at the same record.
 */
#include "features/protocol_menu.h"

#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::features {
bool ReadProtocolRecord(session::TextFile& file, session::Site site, ProtocolRecord& record) {
  if (file.AtEnd()) return false;
  record.menu_line = file.ReadLine(site);
  // Ending at an empty menu line also guarantees that front() in FindProtocolCommand has a
  // character to read.
  if (record.menu_line.empty()) return false;
  record.command_line = file.ReadLine(site);
  if (!file.AtEnd()) file.ReadLine(site);
  return true;
}

void ShowProtocolMenu(session::CallerTerminal& terminal, platform::FileSystem& files) {
  session::TextFile file(files, kProtocolFile, session::Site::kProtocolMenu);
  ProtocolRecord record;
  while (ReadProtocolRecord(file, session::Site::kProtocolMenu, record))
    terminal.Say(session::kMenuColour, record.menu_line);
}

std::optional<std::string> FindProtocolCommand(platform::FileSystem& files, char key) {
  session::TextFile file(files, kProtocolFile, session::Site::kProtocolLookup);
  ProtocolRecord record;
  while (ReadProtocolRecord(file, session::Site::kProtocolLookup, record)) {
    // The match is exact, so the case of key matters.
    if (record.menu_line.front() == key) return record.command_line;
  }
  return std::nullopt;
}

std::string AskForProtocol(session::CallerTerminal& terminal) {
  for (;;) {
    terminal.Prompt(session::kPromptColour, session::LF + "Select protocol or (A)bort download? ");
    std::string answer = terminal.Ask();
    if (!answer.empty()) return answer;
  }
}

}  // namespace vinta::features
