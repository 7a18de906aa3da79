// The recorded sessions, by subject. Each case sets its board up from the demo
// board, plays its caller's and sysop's steps and runs the session (or the command).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "transcripts/transcript_session.h"

namespace vinta::testing {

struct TranscriptCase {
  std::string name;  // the recordings' folder
  std::function<void(TranscriptSession&)> play;
};

// A failing case is named by its folder.
inline void PrintTo(const TranscriptCase& c, std::ostream* out) { *out << c.name; }

std::vector<TranscriptCase> StartCases();    // board types, colour, expert mode, menu and help
std::vector<TranscriptCase> ListCases();     // the catalog, searches, symbols, info, advertisements
std::vector<TranscriptCase> FeatureCases();  // download, listing, connect
std::vector<TranscriptCase> SysopCases();    // chat, F8, time limits, carrier loss, local run
std::vector<TranscriptCase> LineCases();     // telnet and UTF-8 callers, the watch, the probe

}  // namespace vinta::testing
