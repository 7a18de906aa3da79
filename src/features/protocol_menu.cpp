#include "features/protocol_menu.h"

#include "session/caller_io.h"
#include "session/shared_texts.h"

namespace vinta::features {
namespace {

constexpr std::int32_t kMenuSite = 25200;
constexpr std::int32_t kLookupSite = 25310;

}  // namespace

bool ReadProtocolRecord(session::TextFile& file, std::int32_t site, ProtocolRecord& record) {
  if (file.AtEnd()) return false;
  record.menu_line = file.ReadLine(site);
  if (record.menu_line.empty()) return false;
  record.command_line = file.ReadLine(site);
  if (!file.AtEnd()) file.ReadLine(site);
  return true;
}

void ShowProtocolMenu(session::Door& door) {
  session::TextFile file(door.machine.files, kProtocolFile, kMenuSite);
  ProtocolRecord record;
  while (ReadProtocolRecord(file, kMenuSite, record)) session::Say(door, 6, true, record.menu_line);
}

std::optional<std::string> FindProtocolCommand(session::Door& door, char key) {
  session::TextFile file(door.machine.files, kProtocolFile, kLookupSite);
  ProtocolRecord record;
  while (ReadProtocolRecord(file, kLookupSite, record)) {
    if (record.menu_line.front() == key) return record.command_line;
  }
  return std::nullopt;
}

std::string AskForProtocol(session::Door& door) {
  do {
    session::Prompt(door, 7, true, session::LF + "Select protocol or (A)bort download? ");
    session::GetLine(door);
  } while (door.io.InText.empty());
  return door.io.InText;
}

}  // namespace vinta::features
