// The net under every change: about forty whole sessions on the demo board, each
// replayed in-process (fake line, clock at 12:00 on 06-15-2026, keyboard, the
// virtual screen) and compared byte for byte with its recording in
// tests/transcripts/recorded/<case>/:
//   caller.bin  every byte the caller received, raw;
//   screen.txt  the local screen's text each time it had changed when the door
//               waited for input, and at the end;
//   files.txt   every file of the board directory that the session created,
//               changed or removed, with its bytes escaped (\r, \n, \xHH);
//   and a case's own outputs (a command's stdout.txt and stderr.txt, a
//   watcher's watcher.bin).
// Nothing of the host is recorded: the board directory reads <board>, and the
// loopback ports the system picks for a case's listeners read <port>.
//
// A difference fails with the case, the file and the first differing offset, and
// the new outputs are written to build/transcripts/<case>/ to look at. A change
// that alters what callers or the sysop see on purpose records again in the same
// commit, saying why in its message:
//   VINTA_RECORD_TRANSCRIPTS=1 ctest -R Transcript
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "transcripts/recording.h"
#include "transcripts/transcript_cases.h"
#include "transcripts/transcript_session.h"

namespace vinta::testing {
namespace {

std::vector<TranscriptCase> AllCases() {
  std::vector<TranscriptCase> all;
  for (auto cases : {StartCases, ListCases, FeatureCases, SysopCases, LineCases})
    for (TranscriptCase& c : cases()) all.push_back(std::move(c));
  return all;
}

bool Recording() {
  const char* record = std::getenv("VINTA_RECORD_TRANSCRIPTS");
  return record != nullptr && std::string(record) == "1";
}

class Transcript : public ::testing::TestWithParam<TranscriptCase> {};

TEST_P(Transcript, ReplaysAsRecorded) {
  Outputs outputs;
  {
    TranscriptSession session;
    GetParam().play(session);
    outputs = session.Result();
  }
  const std::string recorded = std::string(VINTA_SOURCE_DIR) + "/tests/transcripts/recorded/" + GetParam().name;
  if (Recording()) {
    WriteRecordings(recorded, outputs);
    return;
  }
  const std::string differences = Differences(ReadRecordings(recorded), outputs);
  if (differences.empty()) return;
  const std::string fresh = std::string(VINTA_TRANSCRIPT_OUTPUT) + "/" + GetParam().name;
  WriteRecordings(fresh, outputs);
  ADD_FAILURE() << GetParam().name << " differs from its recording (the new outputs are in " << fresh << "):\n"
                << differences;
}

// A case renamed or dropped takes its recordings with it.
TEST(TranscriptRecordings, EachBelongsToACase) {
  std::set<std::string> names;
  for (const TranscriptCase& c : AllCases()) names.insert(c.name);
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VINTA_SOURCE_DIR) + "/tests/transcripts/recorded"))
    EXPECT_TRUE(names.contains(entry.path().filename().string())) << entry.path() << " is no case's";
}

INSTANTIATE_TEST_SUITE_P(Sessions, Transcript, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<TranscriptCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vinta::testing
