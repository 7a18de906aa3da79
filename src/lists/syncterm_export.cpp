#include "lists/syncterm_export.h"

namespace vinta::lists {
namespace {

void AppendKey(std::string& text, std::string_view key, std::string_view value) {
  text.append("    ").append(key).append("=").append(LineField(value)).append("\n");
}

// A key that the reader would take as empty anyway is left out.
void AppendKeyIfAny(std::string& text, std::string_view key, std::string_view value) {
  if (!value.empty()) AppendKey(text, key, value);
}

void AppendSection(std::string& text, const BoardDetails& board) {
  text.append("[").append(LineField(board.name)).append("]\n");
  if (!board.telnet.empty()) {
    AppendKey(text, "ConnectionType", "Telnet");
    AppendKey(text, "Address", board.telnet);
    AppendKeyIfAny(text, "SSHAddress", board.ssh);
    AppendKeyIfAny(text, "RLoginAddress", board.rlogin);
  } else if (!board.ssh.empty()) {
    AppendKey(text, "ConnectionType", "SSH");
    AppendKey(text, "Address", board.ssh);
    AppendKeyIfAny(text, "RLoginAddress", board.rlogin);
  } else {
    AppendKey(text, "ConnectionType", "RLogin");
    AppendKey(text, "Address", board.rlogin);
  }
  // Location is always given, so that the reader takes Comment as the comment.
  AppendKey(text, "Location", board.location);
  AppendKeyIfAny(text, "Comment", board.comment);
  AppendKeyIfAny(text, "Software", board.software);
  AppendKeyIfAny(text, "Sysop", board.sysop);
  AppendKeyIfAny(text, "Web", board.web);
}

}  // namespace

std::string SynctermExport(ExportedBoards boards) {
  std::string text;
  for (const ExportedBoard& board : boards) AppendSection(text, board.details);
  return text;
}

}  // namespace vinta::lists
