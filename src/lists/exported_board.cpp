/*
 * Turns a status mark into its word, an unknown mark counting as not tried.
 */
#include "lists/exported_board.h"

namespace vinta::lists {

std::string_view StatusWord(char status) {
  if (status == kAnsweredMark) return "answered";
  if (status == kSilentMark) return "silent";
  return "not tried";
}

}  // namespace vinta::lists
