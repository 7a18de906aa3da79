/*
 * Drives the sysop's list conversion window from end to end. Each test writes a raw list into a
 * scenario's board directory, scripts the answers, queues screen checks between them with Then,
 * and only then calls ConvertLists, which takes the whole script and returns. The keys and checks
 * therefore have to stand in the order in which the window reaches them. Afterwards the files on
 * disk are compared with the expected records. The last test needs no window and asks
 * ConversionNotice for its wording directly.
 */
#include "maintenance/list_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "lists/board_record.h"
#include "maintenance_fixture.h"

namespace vinta::maintenance {
namespace {

// Only Alpha and Gamma qualify: 920 is one past the highest code taken, 919, and the heading has
// Phone at column 22. The std::string in the middle is needed because two plain literals cannot be
// joined with +.
const std::string kRaw =
    "THE LIST\r\n"
    "Name                 Phone\r\n" +
    std::string("Alpha                201-555-1212\r\n") + "Beta                 920-555-1212\r\n" +
    "Gamma                609-555-1212\r\n";
// A record is 79 bytes with no line end: 21 for the name, 12 for the number and 46 blanks.
const std::string kRecords = "Alpha                201-555-1212" + std::string(46, ' ') +
                             "Gamma                609-555-1212" + std::string(46, ' ');

// Whether a screen row holds the text at the column.
::testing::AssertionResult ShowsAt(const std::string& row, int column, const std::string& text) {
  // Screen columns count from 1 and string positions from 0. Row() drops trailing blanks, so a row
  // that ends before the column makes substr throw instead of returning a failed comparison.
  std::string there = row.substr(static_cast<std::size_t>(column - 1), text.size());
  if (there == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the row holds \"" << there << "\"";
}

TEST(ListConversion, ConvertsTheNamedListAndShowsTheCount) {
  struct Case {
    const char* raw_file;  // where the raw list lies, and the answers naming it and the list
    const char* raw_typed;
    const char* list_typed;
    const char* list_file;
  } cases[] = {
      {"LIST/RAW.TXT", "c:\\list\\raw.txt", "C:\\LIST\\BBS.LST", "LIST/BBS.LST"},
      // The raw list bears the name of the list's work file.
      {"LIST/NEW.$$$", "c:\\list\\new.$$$", "C:\\LIST\\NEW", "LIST/NEW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw_file);
    MaintenanceFixture f;
    f.scenario.WriteFile(c.raw_file, kRaw);
    // Three answers in the order they are asked: the raw list, the column of the area code, the
    // converted list.
    f.scenario.SysopTypes(std::string(c.raw_typed) + "\r22\r" + c.list_typed + "\r");
    f.scenario.Then([&f] {
      // The text takes 17 columns and the blanks 25, which fills the 42 columns from 31 to the
      // box's right edge at 73. Remains of a longer earlier message would fail the check.
      EXPECT_TRUE(ShowsAt(f.Row(19), 31, "2 records written" + std::string(25, ' ')));
      EXPECT_TRUE(ShowsAt(f.Row(20), 31, "List conversion is complete"));
    });
    f.scenario.SysopTypes("\r");
    ConvertLists(f.screen);
    EXPECT_EQ(f.scenario.ReadFile(c.list_file), kRecords);
    // In the second case this also proves that the work file did not overwrite the raw list.
    EXPECT_EQ(f.scenario.ReadFile(c.raw_file), kRaw);
  }
}

// A list of telnet boards has no area codes: the window says that nothing was
// written and where the codes were looked for, not only that the conversion is over.
TEST(ListConversion, SaysHowManyRecordsItWroteAndPlainlyWhenNone) {
  struct Case {
    std::string raw;
    std::string outcome;
  } cases[] = {
      {"Alpha                201-555-1212\r\n", "1 record written"},
      {"TELNET BOARDS\r\nAlpha                bbs.alpha.example:23\r\n",
       "No records: no area code at column 22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    MaintenanceFixture f;
    f.scenario.WriteFile("LIST/RAW.TXT", c.raw);
    f.scenario.SysopTypes("C:\\LIST\\RAW.TXT\r22\rC:\\LIST\\BBS.LST\r");
    f.scenario.Then([&f, &c] {
      // An outcome may have at most 42 characters, or the unsigned subtraction wraps round.
      EXPECT_TRUE(ShowsAt(f.Row(19), 31, c.outcome + std::string(42 - c.outcome.size(), ' ')));
      EXPECT_TRUE(ShowsAt(f.Row(20), 31, "List conversion is complete"));
    });
    f.scenario.SysopTypes("\r");
    ConvertLists(f.screen);
  }
}

// A directory of internet boards is told by its content: no area-code column is
// asked for, and its boards become the records that the command line writes.
TEST(ListConversion, ADirectoryOfInternetBoardsNeedsNoAreaColumn) {
  const std::string directory =
      "[Alpha BBS]\r\n\tAddress=alpha.example:2323\r\n\tComment=Austin, TX\r\n"
      "[Beta BBS]\r\n\tConnectionType=Raw\r\n\tAddress=beta.example\r\n";
  MaintenanceFixture f;
  f.scenario.WriteFile("LIST/NET.TXT", directory);
  f.scenario.SysopTypes("C:\\LIST\\NET.TXT\r");
  // Queued after the first answer alone, so the notice has to appear before the list's name is
  // asked for.
  f.scenario.Then([&f] { EXPECT_TRUE(ShowsAt(f.Row(7), 11, "A SyncTERM directory: no area codes")); });
  f.scenario.SysopTypes("C:\\LIST\\NET.LST\r");
  f.scenario.Then([&f] {
    EXPECT_TRUE(ShowsAt(f.Row(19), 31, "1 record written, 1 skipped" + std::string(15, ' ')));
    EXPECT_TRUE(ShowsAt(f.Row(20), 31, "List conversion is complete"));
  });
  f.scenario.SysopTypes("\r");
  ConvertLists(f.screen);
  const std::string list = f.scenario.ReadFile("LIST/NET.LST");
  // An assertion, not an expectation, because substr below throws on a list too short to hold the
  // columns. One record of 79 bytes also shows that Beta was the board skipped.
  ASSERT_EQ(list.size(), 79u);
  EXPECT_EQ(list.substr(0, 9), "Alpha BBS");
  EXPECT_EQ(list.substr(20, 18), "alpha.example:2323");
  EXPECT_EQ(list.substr(63, 2), "TX");
  EXPECT_EQ(f.scenario.ReadFile("LIST/NET.SYM"), lists::StatusLegend()) << "the legend of the status column beside it";
  EXPECT_TRUE(f.scenario.ReadFile("LIST/NET.BBD").starts_with(lists::DetailsHeader() + "Alpha BBS\talpha.example:2323\t"))
      << "the boards' details beside it";

  // A CSV export that names no address column is no list: nothing is written.
  f.scenario.WriteFile("LIST/NET.CSV", "name,location\r\nAlpha,Austin TX\r\n");
  // Both names are answered before the header is refused. The message's first 42 characters fill
  // row 19, and its last word goes on to row 20.
  f.scenario.SysopTypes("C:\\LIST\\NET.CSV\rC:\\LIST\\CSV.LST\r");
  f.scenario.Then([&f] {
    EXPECT_TRUE(ShowsAt(f.Row(19), 31, "line 1: the header names no telnet address"));
    EXPECT_TRUE(ShowsAt(f.Row(20), 31, "column "));
  });
  f.scenario.SysopTypes("\r");
  ConvertLists(f.screen);
  EXPECT_FALSE(std::filesystem::exists(f.scenario.Path("LIST/CSV.LST")));
}

TEST(ListConversion, SameNameMovesTheRawListAsideOnce) {
  MaintenanceFixture f;
  f.scenario.WriteFile("LIST/BBS.LST", kRaw);
  f.scenario.SysopTypes("C:\\LIST\\BBS.LST\r22\rc:\\list\\bbs.lst\r");
  // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
  // and the C of the drive would be one. The row adds up to 80 columns: 1 + 15 + 14 + 15 + 35.
  f.scenario.Then([&f] { EXPECT_EQ(f.Row(25), "\xB0" "C:\\LIST\\BBS.LST  renamed to  C:\\LIST\\BBS.OLD" +
                                                  std::string(35, '\xB0')); });
  f.scenario.SysopTypes("\r");
  ConvertLists(f.screen);
  EXPECT_EQ(f.scenario.ReadFile("LIST/BBS.OLD"), kRaw);
  EXPECT_EQ(f.scenario.ReadFile("LIST/BBS.LST"), kRecords);

  // Again, naming the list another way: BBS.OLD is there already.
  f.scenario.WriteFile("LIST/BBS.LST", kRaw);
  // The two answers differ as text but lead to the same file, so comparing the typed names would
  // not be enough to notice it.
  f.scenario.SysopTypes("C:\\LIST\\BBS.LST\r22\rC:\\LIST\\..\\LIST\\BBS.LST\r");
  f.scenario.Then([&f] {
    EXPECT_TRUE(ShowsAt(f.Row(19), 31, "An error occured while renaming files."));
    EXPECT_TRUE(ShowsAt(f.Row(20), 31, "Use a different name for the output file."));
  });
  // The first Enter dismisses the message, the second is an empty answer that ends the utility.
  f.scenario.SysopTypes("\r\r");
  ConvertLists(f.screen);
  EXPECT_EQ(f.scenario.ReadFile("LIST/BBS.OLD"), kRaw);
  EXPECT_EQ(f.scenario.ReadFile("LIST/BBS.LST"), kRaw);
}

TEST(ListConversion, MistakesAreExplainedAndAskedAgain) {
  MaintenanceFixture f;
  f.scenario.WriteFile("RAW.TXT", kRaw);
  // Text attributes hold the background in the high four bits and the foreground in the low four.
  // 0xFC is the blink bit, white 7 and bright red 12; 0x71 is white 7 and blue 1.
  const std::uint8_t blinking_red_on_white = 0xFC, blue_on_white = 0x71;
  auto message = [&f, blinking_red_on_white](const std::string& first, const std::string& second) {
    // The texts are captured by value because the check runs inside ConvertLists, long after this
    // call's parameters are gone.
    f.scenario.Then([&f, first, second, blinking_red_on_white] {
      EXPECT_TRUE(ShowsAt(f.Row(19), 31, first));
      EXPECT_TRUE(ShowsAt(f.Row(20), 31, second));
      EXPECT_EQ(f.scenario.Screen().At(18, 31).attribute, blinking_red_on_white);
    });
    f.scenario.SysopTypes("\r");
  };
  f.scenario.SysopTypes("NOFILE.TXT\r");
  message("NOFILE.TXT", "This file does not exist");
  // Only the mistaken answer is asked for again: after 0 is refused the script goes straight on to
  // 69, without naming RAW.TXT a second time.
  f.scenario.SysopTypes("RAW.TXT\r0\r");
  message("Area code starting position must", "be a number from 1 through 68");
  f.scenario.SysopTypes("69\r");
  message("Area code starting position must", "be a number from 1 through 68");
  // 68 is the last column accepted. The extension is refused in lower case and with a fourth
  // letter, so .oldx counts as .OLD.
  f.scenario.SysopTypes("68\rbbs.oldx\r");
  message(".OLD is not an allowed filename", "extension for a converted list.");
  f.scenario.Then([&f, blue_on_white] {
    EXPECT_EQ(f.Row(19), std::string(27, '\xB0') + "\xBA" + std::string(44, ' ') + "\xBA" + std::string(7, '\xB0'))
        << "the message box is empty again";
    EXPECT_EQ(f.scenario.Screen().At(18, 31).attribute, blue_on_white);
    EXPECT_TRUE(ShowsAt(f.Row(13), 21, "Enter Path & Filename of CONVERTED List"));
  });
  f.scenario.SysopTypes("\r");
  ConvertLists(f.screen);
  EXPECT_EQ(f.scenario.ReadFile("BBS.OLDX"), "");
  EXPECT_EQ(f.scenario.ReadFile("RAW.OLD"), "");
}

TEST(ListConversion, AnEmptyAnswerEndsTheUtility) {
  // The empty answer comes at the first, the second and the third question in turn.
  for (const char* keys : {"\r", "RAW.TXT\r\r", "RAW.TXT\r22\r\r"}) {
    SCOPED_TRACE(keys);
    MaintenanceFixture f;
    f.scenario.WriteFile("RAW.TXT", kRaw);
    f.scenario.SysopTypes(keys);
    ConvertLists(f.screen);
    EXPECT_EQ(f.scenario.ReadFile("RAW.TXT"), kRaw);
  }
}

TEST(ListConversion, FailedConversionShowsTheNoticeAndStartsAgain) {
  MaintenanceFixture f;
  std::vector<std::string> shown;
  // Keeps each screen as it is shown, because the notice is already replaced by the fresh window
  // when the next queued check runs.
  f.equipment.show_local = [&f, &shown] { shown.push_back(f.scenario.Screen().Text()); };
  f.scenario.WriteFile("RAW.TXT", kRaw);
  // No key is scripted to dismiss the notice; the Enter further down answers the first question of
  // the new round.
  f.scenario.SysopTypes("RAW.TXT\r22\rC:\\NODIR\\BBS.LST\r");
  f.scenario.Then([&f] {
    EXPECT_TRUE(ShowsAt(f.Row(5), 11, "Enter Path & Filename of UNconverted List"));
    EXPECT_EQ(f.Row(19).find("Processing"), std::string::npos) << "the screen is drawn afresh";
  });
  f.scenario.SysopTypes("\r");
  ConvertLists(f.screen);
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& screen) {
    return screen.find("\nError creating C:\\NODIR\\BBS.LST") != std::string::npos;
  }));
  EXPECT_EQ(f.scenario.bells(), 1) << "the notice rings the sysop's bell";
  EXPECT_EQ(f.scenario.ReadFile("RAW.TXT"), kRaw);
}

// The conversion's own steps name the file in their notice; an open that fails for
// any reason but a missing file, and every other step, are the door's handler's.
TEST(ListConversion, NoticesOfTheConversionsOwnSteps) {
  using session::Site;
  // The same file name stands in each row, so only the error and the site decide the wording. At
  // kOpenRawList 53 gets a notice and 70 gets an empty one, while a failed write reads like a
  // failed create.
  const struct {
    std::int16_t error;
    Site site;
    std::string notice;
  } rows[] = {
      {53, Site::kOpenRawList, "C:\\RAW.TXT Not Found"},
      {70, Site::kOpenRawList, ""},
      {62, Site::kReadRawList, "Error reading C:\\RAW.TXT"},
      {75, Site::kCreateList, "Error creating C:\\RAW.TXT"},
      {61, Site::kWriteList, "Error creating C:\\RAW.TXT"},
      {62, Site::kHelpFile, ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ConversionNotice(session::Failure{row.error, row.site, "C:\\RAW.TXT"}), row.notice)
        << row.error << " at " << session::SiteNumberOf(row.site);
}

}  // namespace
}  // namespace vinta::maintenance
