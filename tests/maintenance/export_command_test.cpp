/*
 * Exports a converted list to another format and checks the output, messages and exit code. The
 * command reads two files that belong together, the records of NET.LST and the details of NET.BBD,
 * and takes a board's status from its record. One test sets those marks by hand and reads the
 * JSON; the other spoils the details or aims the output at a file being read, and expects a
 * refusal that writes nothing.
 */
#include "maintenance/export_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "lists/board_details.h"
#include "lists/board_record.h"
#include "maintenance/convert_command.h"
#include "support/board_files.h"

namespace vinta::maintenance {
namespace {

class ExportCommandTest : public ::testing::Test {
 protected:
  // A real conversion makes the list, so records and details agree in number and order. A fatal
  // failure here keeps the test body from running.
  void SetUp() override {
    board_.dir.Write("SYNC.LST", "[Echo]\nAddress=echo.example.org:2323\n[Quiet]\nAddress=quiet.example.org\n");
    std::ostringstream ignored;
    ASSERT_EQ(RunConvertCommand(board_.files, board_.clock, {"SYNC.LST", "NET.LST", 0}, ignored, ignored), 0);
  }
  int Export(ExportFormat format, const std::string& output = "OUT.TXT") {
    out_.str("");
    problems_.str("");
    return RunExportCommand(board_.files, {format, "NET.LST", output}, out_, problems_);
  }

  testing::BoardFiles board_;
  std::ostringstream out_;
  std::ostringstream problems_;
};

// The status is the record's mark, the dates the details': as a probe left them.
TEST_F(ExportCommandTest, TheExportTakesEachRecordsMarkWithItsDetails) {
  std::string list = board_.dir.Read("NET.LST");
  // The mark is the last byte of a record: the first one ends at kRecordBytes - 1, the second at
  // twice kRecordBytes - 1.
  list[lists::kRecordBytes - 1] = lists::kAnsweredMark;
  list[2 * lists::kRecordBytes - 1] = lists::kSilentMark;
  board_.dir.Write("NET.LST", list);
  ASSERT_EQ(Export(ExportFormat::kJson), 0) << problems_.str();
  EXPECT_EQ(out_.str(), "2 boards of NET.LST written to OUT.TXT\n");
  const std::string json = board_.dir.Read("OUT.TXT");
  EXPECT_NE(json.find("\"name\":\"Echo\",\"telnet\":\"echo.example.org:2323\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"status\":\"answered\""), std::string::npos);
  EXPECT_NE(json.find("\"status\":\"silent\""), std::string::npos);
  // Looks through the whole directory by extension, so a work file left under another name is
  // found too.
  for (const auto& entry : std::filesystem::directory_iterator(board_.dir.path()))
    EXPECT_NE(entry.path().extension(), ".$$$") << "the work file is left";
}

// Nothing is written for a list whose details are not of its records, nor over
// the files the export reads.
TEST_F(ExportCommandTest, AListWithoutWholeDetailsOrAnOutputItReadsIsRefused) {
  const std::string details = board_.dir.Read("NET.BBD");
  struct Case {
    std::string details;  // empty: none
    std::string output;
    std::string problem;
  };
  // In the second case the search starts before the final line break and finds the one ahead of
  // the last line; cutting after it leaves the header and one board against two records. In the
  // fourth, net.lst must be recognised as NET.LST in spite of its letter case.
  const Case cases[] = {
      {"", "OUT.TXT",
       "bbsvinta: NET.BBD is not there: the list was converted before its details were kept; convert it again; "
       "nothing written\n"},
      {details.substr(0, details.rfind('\n', details.size() - 2) + 1), "OUT.TXT",
       "bbsvinta: NET.BBD: holds 1 boards for the list's 2; nothing written\n"},
      {"name\n", "OUT.TXT", "bbsvinta: NET.BBD: line 1 does not begin #BBSVINTA-DETAILS 1; nothing written\n"},
      {details, "net.lst", "bbsvinta: net.lst names NET.LST, which the export reads; nothing written\n"},
      {details, "NET.BBD", "bbsvinta: NET.BBD names NET.BBD, which the export reads; nothing written\n"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.problem);
    if (each.details.empty()) {
      std::filesystem::remove(board_.dir.Path("NET.BBD"));
    } else {
      board_.dir.Write("NET.BBD", each.details);
    }
    EXPECT_EQ(Export(ExportFormat::kCsv, each.output), 1);
    EXPECT_EQ(problems_.str(), each.problem);
    EXPECT_FALSE(std::filesystem::exists(board_.dir.Path("OUT.TXT")));
    // Puts the details back for the next case, after the checks that needed them gone.
    if (each.details.empty()) board_.dir.Write("NET.BBD", details);
    EXPECT_EQ(board_.dir.Read("NET.BBD"), each.details.empty() ? details : each.details);
    // The size of two whole records shows that an output aimed at the list did not replace or
    // shorten it.
    EXPECT_EQ(board_.dir.Read("NET.LST").size(), 2 * lists::kRecordBytes);
  }
}

}  // namespace
}  // namespace vinta::maintenance
