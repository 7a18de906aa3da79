#include "features/connect_texts.h"

#include <cstdio>

#include "session/shared_texts.h"

namespace vinta::features {

using session::LF;

std::string MatchesTitle(std::string_view header_text) {
  if (header_text.starts_with(LF)) header_text.remove_prefix(LF.size());
  return "  #  " + std::string(header_text.substr(0, kMatchWidth));
}

std::string MatchLine(std::size_t number, std::string_view record) {
  char shown[24];
  std::snprintf(shown, sizeof shown, "%3zu  ", number);
  return shown + std::string(record.substr(0, kMatchWidth));
}

std::string NoBoardHoldsText(std::string_view typed) {
  return "No board's name in this list holds " + std::string(typed) + ".";
}

std::string TooManyBoardsText(std::string_view typed) {
  return "More than 99 boards' names hold " + std::string(typed) + ": please give more of the name.";
}

std::string NoSuchBoardText(std::string_view answer) {
  return "There is no board #" + std::string(answer) + " in the list above.";
}

std::string NoAddressText(std::string_view name, std::string_view address) {
  return "Sorry, the list gives " + std::string(name) + " no address to connect to (" + std::string(address) + ").";
}

std::string NoConnectionText(std::string_view name, std::string_view problem) {
  return "Sorry, no connection to " + std::string(name) + ": " + std::string(problem) + ".";
}

std::string ConnectingText(std::string_view name, std::string_view address) {
  return "Connecting you to " + std::string(name) + " at " + std::string(address) + ".";
}

std::string ComeBackKeysText() {
  return "To come back here, press Ctrl-X three times in a row. Keys pressed before the board answers are not "
         "sent to it.";
}

std::string OneMinuteLeftText(std::string_view board_name) {
  return "*** " + session::ProgramName + ": one minute left, then you are returned to " + std::string(board_name) +
         " ***";
}

std::string KeysGoNowhereText() {
  return "*** " + session::ProgramName +
         ": the board takes none of your keys; press Ctrl-X three times in a row to come back ***";
}

std::string BackHereText(std::string_view name, bool closed) {
  const std::string how = closed ? std::string(name) + " closed the connection. " : "";
  return how + "You are back in " + session::ProgramName + ", at the list's search menu.";
}

}  // namespace vinta::features
