// The export reads its list and details a block at a time while it writes: a
// disk that fails after part of the output is written is named as the reason,
// and leaves neither the output nor its work file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "maintenance/convert_command.h"
#include "maintenance/export_command.h"
#include "support/board_files.h"

namespace vinta::maintenance {
namespace {

constexpr int kBoards = 1000;

std::string Directory() {
  std::string text;
  for (int number = 0; number < kBoards; ++number)
    text += "[Board " + std::to_string(number) + "]\nAddress=bbs" + std::to_string(number) +
            ".example.org:23\nLocation=Austin, TX\nComment=Open nights and weekends, callers welcome\n";
  return text;
}

bool AnyWorkFile(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".$$$") return true;
  return false;
}

TEST(ExportInBlocksTest, ADiskThatFailsMidwayIsNamedAndLeavesNothing) {
  testing::BoardFiles board;
  board.dir.Write("SYNC.LST", Directory());
  std::ostringstream out;
  std::ostringstream problems;
  ASSERT_EQ(RunConvertCommand(board.files, board.clock, {"SYNC.LST", "NET.LST", 0}, out, problems), 0)
      << problems.str();
  // Past the first block of each, when the output's work file is already there.
  const struct {
    const char* file;
    std::size_t good_bytes;
  } cases[] = {{"NET.LST", 900 * 79}, {"NET.BBD", 70'000}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.file);
    board.files.FailReadsAfter(each.file, each.good_bytes);
    problems.str("");
    EXPECT_EQ(RunExportCommand(board.files, {ExportFormat::kJson, "NET.LST", "OUT.TXT"}, out, problems), 1);
    EXPECT_EQ(problems.str(),
              "bbsvinta: cannot read " + board.dir.Path(each.file) + ": Input/output error; nothing written\n");
    EXPECT_FALSE(std::filesystem::exists(board.dir.Path("OUT.TXT")));
    EXPECT_FALSE(AnyWorkFile(board.dir.path()));
    board.files.Mend();
  }
  out.str("");
  EXPECT_EQ(RunExportCommand(board.files, {ExportFormat::kJson, "NET.LST", "OUT.TXT"}, out, problems), 0);
  EXPECT_EQ(out.str(), "1000 boards of NET.LST written to OUT.TXT\n");
}

}  // namespace
}  // namespace vinta::maintenance
