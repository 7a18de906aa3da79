#include "maintenance/list_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session/jump.h"
#include "support/board_files.h"

namespace vinta::maintenance {
namespace {

// A record as the list holds it: the line padded with blanks to 79 bytes.
std::string Record(const std::string& line) { return line + std::string(kRecordBytes - line.size(), ' '); }

// A listing line with its area code at column 22.
std::string Listing(const std::string& name, const std::string& code) {
  // The blanks fill the name up to 21 characters, so the code starts at column 22: "Low" gets 18.
  // The name must not be longer than 21, as the unsigned subtraction would wrap round. A listing
  // comes to 33 characters.
  return name + std::string(21 - name.size(), ' ') + code + "-555-1212";
}

// The four cases at the edges put the accepted codes at 201 through 919. The code stands at column
// 4, behind three letters, so a column counted from 0 would read the wrong characters.
TEST(HasAreaCode, TakesTheThreeColumnsAsANumber) {
  struct Case {
    std::string columns;
    bool accepted;
  } cases[] = {
      {"200", false}, {"201", true},  {"919", true},  {"920", false}, {"609", true},
      {"2 1", false},  // the blank is ignored: 21
      {" 60", false},  {"60a", false}, {"6e2", true},  // read as BASIC reads numbers: 600
      {"2\x00" "1", false}, {"   ", false}, {"-20", false}, {"9e9", false},
  };
  for (const Case& c : cases) {
    std::string record = Record("ABC" + c.columns);
    EXPECT_EQ(HasAreaCode(record, 4), c.accepted) << c.columns;
  }
  // 67 letters put the code at columns 68 to 70, the last place where it may start.
  EXPECT_TRUE(HasAreaCode(Record(std::string(67, 'x') + "305"), kLastAreaColumn));
  EXPECT_FALSE(HasAreaCode("AB", 4)) << "a line too short for the columns";
}

// A raw list with everything a distributor's file may hold.
struct RawList {
  std::string bytes;
  std::string records;
};

RawList MixedList() {
  // With 33 + 100 = 133 characters the line is longer than a record, and only its first 79 are
  // expected.
  const std::string long_line = Listing("Long Board", "305") + std::string(100, '+');
  // 24 characters are the 21 of the name and the three of the code, the shortest line that still
  // holds a whole area code at column 22.
  const std::string short_line = Listing("Short", "404").substr(0, 24);
  RawList list;
  // The lines end in CR LF, a lone LF, a lone CR or nothing. The headings hold "BS " and "Pho" at
  // columns 22 to 24 and so are no listings. The NUL is added as a string of length one, because a
  // literal would end at it.
  list.bytes = "            THE BIG BBS LIST\r\n"
               "Name                 Phone        Baud\r\n"
               "\r\n" +
               Listing("Low", "200") + "\r\n" + Listing("Lowest", "201") + "\r\n" + Listing("Highest", "919") +
               "\n" + Listing("High", "920") + "\r" + long_line + "\r\n" + short_line + "\n" +
               Listing("Tab\there", "512") + "\t\r\n" + Listing("Nul", "713") + std::string(1, '\0') + "x\r\n" +
               Listing("No line end", "818");
  // Low with 200 and High with 920 are missing, which leaves seven records. Tabs and the NUL are
  // kept as single bytes and count towards the 79: the Tab line has 34 bytes and gets 45 blanks.
  list.records = Record(Listing("Lowest", "201")) + Record(Listing("Highest", "919")) + long_line.substr(0, 79) +
                 Record(short_line) + Record(Listing("Tab\there", "512") + "\t") +
                 Record(Listing("Nul", "713") + std::string(1, '\0') + "x") + Record(Listing("No line end", "818"));
  return list;
}

TEST(ListConverter, KeepsTheListingsAsRecords) {
  RawList list = MixedList();
  // The same list given whole, a byte at a time and in odd pieces (a CR LF split
  // across two reads among them).
  for (std::size_t piece : {list.bytes.size(), std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
    SCOPED_TRACE(piece);
    ListConverter converter(22);
    std::string records;
    for (std::size_t at = 0; at < list.bytes.size(); at += piece)
      EXPECT_TRUE(converter.Feed(std::string_view(list.bytes).substr(at, piece), records));
    // The last line has no line end, so it becomes a record only when Finish closes it; without
    // this call there would be six.
    converter.Finish(records);
    EXPECT_EQ(records, list.records);
    EXPECT_EQ(converter.records(), 7);
  }
}

// The byte 0x1A ends the list in the middle of a piece. Feed reports this with false and keeps to
// it: the second call adds nothing, though its line is a good listing. The line before the mark
// still counts.
TEST(ListConverter, EndMarkEndsTheList) {
  ListConverter converter(22);
  std::string records;
  EXPECT_FALSE(converter.Feed(Listing("Before", "303") + "\x1a" + Listing("After", "303") + "\r\n", records));
  EXPECT_FALSE(converter.Feed(Listing("Later", "303") + "\r\n", records));
  converter.Finish(records);
  EXPECT_EQ(records, Record(Listing("Before", "303")));
}

TEST(ListConverter, HugeLineTakesOnlyItsRecord) {
  ListConverter converter(22);
  std::string records;
  std::string line = Listing("Huge", "716");
  converter.Feed(line, records);
  // Ten pieces of a megabyte continue the same line. Its record has the 33 characters of the
  // listing and the first 46 z's, and the rest is dropped up to the line end, after which Next
  // must start at column 1 again.
  const std::string megabyte(1 << 20, 'z');
  for (int i = 0; i < 10; ++i) converter.Feed(megabyte, records);
  converter.Feed("\r\n" + Listing("Next", "717") + "\r\n", records);
  EXPECT_EQ(records, line + std::string(79 - line.size(), 'z') + Record(Listing("Next", "717")));
}

class ConvertListFileTest : public ::testing::Test {
 protected:
  std::int64_t Convert(const std::string& raw, const std::string& list) {
    // Each count reported during the conversion is collected, so a test can look at the last one.
    // The area code is at column 22 throughout.
    return ConvertListFile(board.files, raw, 22, list, [this](std::int64_t records) { progress.push_back(records); });
  }
  testing::BoardFiles board;
  std::vector<std::int64_t> progress;
};

TEST_F(ConvertListFileTest, WritesExactlyTheRecordsOverAnOlderList) {
  RawList list = MixedList();
  board.dir.Write("RAW.TXT", list.bytes);
  // The old list has 1580 bytes and the new one 7 * 79 = 553, so writing over it without cutting
  // it off would leave old bytes at the end.
  board.dir.Write("LIST/BBS.LST", std::string(79 * 20, 'o'));
  EXPECT_EQ(Convert("C:\\RAW.TXT", "C:\\LIST\\BBS.LST"), 7);
  EXPECT_EQ(board.dir.Read("LIST/BBS.LST"), list.records) << "the new list ends after its last record";
  EXPECT_EQ(board.dir.Read("RAW.TXT"), list.bytes);
  EXPECT_EQ(board.dir.Read("LIST/BBS.LST.$$$"), "");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 7);
}

// The work file's first name may be taken by the raw list itself or by a file of the
// sysop's: neither is ever emptied, and the list is converted all the same.
TEST_F(ConvertListFileTest, FilesThatBearTheWorkFilesNameAreNeverTouched) {
  RawList list = MixedList();
  struct Case {
    const char* name;
    std::string raw;     // where the raw list lies
    std::string list;    // the converted list
    std::vector<std::string> others;  // files that are there already
  } cases[] = {
      {"the raw list is the work file's name", "NEW.$$$", "NEW", {}},
      {"the first two names taken", "RAW.TXT", "BBS.LST", {"BBS.LST.$$$", "BBS.LST.1.$$$"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A board of its own for each case keeps the files of one from taking names in the next.
    testing::BoardFiles fresh;
    fresh.dir.Write(c.raw, list.bytes);
    for (const std::string& other : c.others) fresh.dir.Write(other, "the sysop's " + other);
    // The progress callback may be null; the list is then converted without reports.
    EXPECT_EQ(ConvertListFile(fresh.files, "C:\\" + c.raw, 22, "C:\\" + c.list, nullptr), 7);
    EXPECT_EQ(fresh.dir.Read(c.list), list.records);
    EXPECT_EQ(fresh.dir.Read(c.raw), list.bytes);
    for (const std::string& other : c.others) EXPECT_EQ(fresh.dir.Read(other), "the sysop's " + other);
  }
}

TEST_F(ConvertListFileTest, ListWithoutListingsGivesAnEmptyFile) {
  board.dir.Write("RAW.TXT", "Just a title\r\n\r\nand a note\r\n");
  EXPECT_EQ(Convert("C:\\RAW.TXT", "C:\\BBS.LST"), 0);
  // The file's existence is checked apart from its contents, so that an empty list is told from
  // none.
  EXPECT_TRUE(std::filesystem::exists(board.dir.Path("BBS.LST")));
  EXPECT_EQ(board.dir.Read("BBS.LST"), "");
}

// A raw list from a UTF-8 editor becomes CP437 records: the area-code column and the
// 79 of a record count characters, not bytes. A CP437 list keeps its bytes, even
// when most of it would read as UTF-8.
TEST_F(ConvertListFileTest, AUtf8ListBecomesCp437Records) {
  std::string accents;
  for (int i = 0; i < 21; ++i) accents += "é";
  std::string tail;
  for (int i = 0; i < 60; ++i) tail += "é";
  struct Case {
    const char* what;
    std::string raw;
    std::string records;
  };
  const Case cases[] = {
      {"UTF-8",
       "Café ─ Board" + std::string(9, ' ') + "212-555-1212\r\n" +
           accents + "212" + tail + "\r\n" +
           "😀 Smile" + std::string(14, ' ') + "609-555\n" +
           // At column 22 in bytes, 123 in characters: a record only when read as bytes.
           "é" + std::string(19, 'x') + "2123\r\n",
       Record("Caf\x82 \xc4 Board" + std::string(9, ' ') + "212-555-1212") + std::string(21, '\x82') + "212" +
           std::string(55, '\x82') + Record("? Smile" + std::string(14, ' ') + "609-555")},
      {"CP437 that reads as UTF-8 up to its last line",
       "Caf\xc3\xa9 Board" + std::string(10, ' ') + "212\r\n" + Listing("\xc4\xc4", "609") + "\r\n",
       Record("Caf\xc3\xa9 Board" + std::string(10, ' ') + "212") + Record(Listing("\xc4\xc4", "609"))},
  };
  for (const Case& c : cases) {
    board.dir.Write("RAW.TXT", c.raw);
    EXPECT_EQ(Convert("C:\\RAW.TXT", "C:\\BBS.LST"), static_cast<std::int64_t>(c.records.size() / kRecordBytes))
        << c.what;
    EXPECT_EQ(board.dir.Read("BBS.LST"), c.records) << c.what;
  }
}

TEST_F(ConvertListFileTest, CountsPastSixteenBits) {
  std::string raw;
  const std::string line = Listing("Board", "212") + "\r\n";
  // 40000 is above 32767, the highest signed 16-bit number, so a count of that width would come
  // out wrong.
  for (int i = 0; i < 40000; ++i) raw += line;
  board.dir.Write("RAW.TXT", raw);
  EXPECT_EQ(Convert("C:\\RAW.TXT", "C:\\BBS.LST"), 40000);
  EXPECT_EQ(board.dir.Read("BBS.LST").size(), 40000u * 79);
}

TEST_F(ConvertListFileTest, FailuresNameTheirStepAndLeaveNoList) {
  board.dir.Write("RAW.TXT", Listing("Board", "212") + "\r\n");
  // An older list stands under the name used by the first case. It must survive both failures,
  // which the check at the end of the loop makes sure of.
  board.dir.Write("BBS.LST", "the old list");
  struct Case {
    const char* raw;
    const char* list;
    std::int16_t error;
    session::Site site;
    const char* named;  // the file the failure names
  } cases[] = {
      {"C:\\MISSING.TXT", "C:\\BBS.LST", session::error::kFileNotFound, session::Site::kOpenRawList,
       "C:\\MISSING.TXT"},
      {"C:\\RAW.TXT", "C:\\NODIR\\BBS.LST", session::error::kPathNotFound, session::Site::kCreateList,
       "C:\\NODIR\\BBS.LST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    try {
      Convert(c.raw, c.list);
      // Reached only when nothing was thrown; it marks the test as failed and lets the remaining
      // checks run.
      ADD_FAILURE() << "the conversion went through";
    } catch (const session::Failure& failure) {
      EXPECT_EQ(failure.ErrorNumber, c.error);
      EXPECT_EQ(failure.SiteNumber, c.site);
      EXPECT_EQ(failure.FileName, c.named);
    }
    EXPECT_EQ(board.dir.Read("BBS.LST"), "the old list");
  }
}

}  // namespace
}  // namespace vinta::maintenance
