// The colours of the caller's lines, by kind of line.
#pragma once

#include <cstdint>

namespace vinta::session {

// A colour of the caller's lines: an ANSI foreground (1 red, 2 green, 6 cyan, 7
// white) and whether it is bright.
struct LineColour {
  std::int16_t foreground;
  bool bright;
};
inline constexpr LineColour kPromptColour{7, true};     // prompts
inline constexpr LineColour kMenuColour{6, true};       // menus, listings and questions
inline constexpr LineColour kErrorColour{1, true};      // errors and "not enabled" messages
inline constexpr LineColour kFrameColour{1, true};      // the frames of catalog pages
inline constexpr LineColour kProgressColour{2, false};  // a search's progress line
inline constexpr LineColour kNoticeColour{2, true};     // "Searching....", a list's notes, colour mode on
inline constexpr LineColour kPlainColour{7, false};     // plain explanations

}  // namespace vinta::session
