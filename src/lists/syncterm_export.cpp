#include "lists/syncterm_export.h"

namespace vinta::lists {
namespace {

// A key's line: its start (the indent, the key and "=") is one text, as is a
// line that holds no text of the list.
void AppendKey(std::string& text, std::string_view start, std::string_view value) {
  text.append(start);
  AppendLineField(text, value);
  text += '\n';
}

// A key that the reader would take as empty anyway is left out.
void AppendKeyIfAny(std::string& text, std::string_view start, std::string_view value) {
  if (!value.empty()) AppendKey(text, start, value);
}

void AppendServices(std::string& text, const DetailsView& board) {
  if (!board.telnet.empty()) {
    text.append("    ConnectionType=Telnet\n");
    AppendKey(text, "    Address=", board.telnet);
    AppendKeyIfAny(text, "    SSHAddress=", board.ssh);
    AppendKeyIfAny(text, "    RLoginAddress=", board.rlogin);
  } else if (!board.ssh.empty()) {
    text.append("    ConnectionType=SSH\n");
    AppendKey(text, "    Address=", board.ssh);
    AppendKeyIfAny(text, "    RLoginAddress=", board.rlogin);
  } else {
    text.append("    ConnectionType=RLogin\n");
    AppendKey(text, "    Address=", board.rlogin);
  }
}

}  // namespace

void SynctermForm::AppendBoard(std::string& text, const ExportedView& board, std::size_t /*index*/) const {
  const DetailsView& details = board.details;
  text += '[';
  AppendLineField(text, details.name);
  text.append("]\n");
  AppendServices(text, details);
  // Location is always given, so that the reader takes Comment as the comment.
  AppendKey(text, "    Location=", details.location);
  AppendKeyIfAny(text, "    Comment=", details.comment);
  AppendKeyIfAny(text, "    Software=", details.software);
  AppendKeyIfAny(text, "    Sysop=", details.sysop);
  AppendKeyIfAny(text, "    Web=", details.web);
}

}  // namespace vinta::lists
