/*
 * Runs the convert command on small lists of several forms in a board directory made for the test,
 * and checks the files it leaves, its exit code and its two message streams. The form of an
 * internet list is found from its content, while an area column marks a raw phone list. Usable
 * entries become fixed-size records in the output; the tests also follow the details file and the
 * status legend written beside it. Bad entries are reported and skipped, whereas a failure of the
 * whole run gives 1 and leaves an existing list alone.
 */
#include "maintenance/convert_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "lists/board_details.h"
#include "lists/listing_record.h"
#include "lists/board_record.h"
#include "maintenance/answer_dates.h"
#include "maintenance/list_converter.h"
#include "support/board_files.h"

namespace vinta::maintenance {
namespace {

class ConvertCommandTest : public ::testing::Test {
 protected:
  // Both streams are emptied first, so a test that converts twice compares the messages of the
  // latest run alone. An area column of 0 means that none was given.
  int Convert(const std::string& input, int area_column = 0, const std::string& output = "NEW.LST") {
    out_.str("");
    problems_.str("");
    return RunConvertCommand(board_.files, board_.clock, {input, output, area_column}, out_, problems_);
  }
  std::string List() const { return board_.dir.Read("NEW.LST"); }

  testing::BoardFiles board_;
  std::ostringstream out_;
  std::ostringstream problems_;
};

TEST_F(ConvertCommandTest, AUtf8DirectoryBecomesCp437Records) {
  // The literal is broken before "al" because a hex escape takes as many hex digits as follow, and
  // the a would be read as part of it.
  board_.dir.Write("SYNC.LST", "[Caf\xc3\xa9 \xe2\x96\x91]\nAddress=cafe.example.org\nComment=Montr\xc3\xa9" "al, QC\n");
  ASSERT_EQ(Convert("SYNC.LST"), 0) << problems_.str();
  ASSERT_EQ(List().size(), kRecordBytes);
  // Nine bytes of UTF-8 become six, one for each character: \xc3\xa9 turns into \x82 and
  // \xe2\x96\x91 into \xb0.
  EXPECT_EQ(List().substr(0, 6), "Caf\x82 \xb0");
  // The location begins at byte 51 of a record; with no Location given, it comes from the comment.
  EXPECT_EQ(List().substr(51, 8), "Montr\x82" "al");
  EXPECT_EQ(out_.str().substr(0, 29), "1 record written to NEW.LST (");
}

// An entry's bytes reach the sysop's terminal only as stand-ins: no escape of a
// list clears his screen or retitles his window.
TEST_F(ConvertCommandTest, ControlBytesOfAnEntryAreShownAsStandIns) {
  board_.dir.Write("SYNC.LST", "[Clear\x9b" "2J]\nAddress=bad host\x1b[2J\n[Title]\nAddress=t.org\nPort=99999\x1b]2;P\x07\n");
  ASSERT_EQ(Convert("SYNC.LST"), 0) << problems_.str();
  EXPECT_EQ(problems_.str(),
            "bbsvinta: SYNC.LST: line 1: [Clear?2J]: host name \"bad host?[2J\" holds a blank or a control character\n"
            "bbsvinta: SYNC.LST: line 3: [Title]: port \"99999?]2;P?\" is not a number from 1 to 65535\n");
}

// The list is written beside its output and renamed over it: an output that names
// the input, however its letters are cased, would put the list in the input's place.
TEST_F(ConvertCommandTest, AnOutputThatIsTheInputFileIsRefusedAndTheInputKept) {
  const std::string directory = "[A]\nAddress=a.org\n[B]\nAddress=b.org\n";
  const std::string phone_list = "A Board  201-555-1212\n";
  struct Case {
    std::string output;
    int area_column;
    const std::string& input;
  } cases[] = {{"X.LST", 0, directory}, {"x.lst", 0, directory}, {"X.lst", 10, phone_list}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    // Written anew for each case, so that a case does not depend on what the one before left
    // behind.
    board_.dir.Write("x.lst", c.input);
    EXPECT_EQ(Convert("x.lst", c.area_column, c.output), 1);
    EXPECT_EQ(problems_.str(), "bbsvinta: " + c.output + " names the input x.lst itself; nothing written\n");
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(board_.dir.Read("x.lst"), c.input);
    // The work file would be named after the output as typed, so both spellings are looked for; on
    // a file system that tells letter case apart they are different files.
    EXPECT_FALSE(std::filesystem::exists(board_.dir.Path("x.lst.$$$")));
    EXPECT_FALSE(std::filesystem::exists(board_.dir.Path(c.output + ".$$$")));
  }
}

TEST_F(ConvertCommandTest, AFileOfNoKnownFormOrAFullDiskLeavesTheOlderListAsItWas) {
  board_.dir.Write("NEW.LST", "older list");
  board_.dir.Write("WORDS.TXT", "Vertrauen   609-555-1212\n");
  EXPECT_EQ(Convert("WORDS.TXT"), 1);
  EXPECT_NE(problems_.str().find("WORDS.TXT: of no form of list: as a qodem phone book, line 1 is neither"),
            std::string::npos)
      << problems_.str();
  EXPECT_NE(problems_.str().find("needs --area-column"), std::string::npos);

  board_.dir.Write("BOARDS.CSV", "name,address\nA,a.org\nB,b.org\n");
  // The disk fills after one record's worth of the work file, and the list has two boards, so the
  // failure comes in the middle of writing. The message names the output and not the work file.
  board_.files.FillDiskAfter("NEW.LST.$$$", kRecordBytes);
  EXPECT_EQ(Convert("BOARDS.CSV"), 1);
  EXPECT_EQ(problems_.str(), "bbsvinta: Error creating NEW.LST (No space left on device); nothing written\n");
  EXPECT_EQ(List(), "older list");
  EXPECT_FALSE(std::filesystem::exists(board_.dir.Path("NEW.LST.$$$"))) << "no work file is left behind";
  EXPECT_EQ(out_.str(), "");
}

// A listing as a caller's [A]dd stores it in an internet user database.
std::string InternetListing(const std::string& address, const std::string& name, const std::string& city) {
  lists::ListingAnswers answers;
  answers.internet = true;
  answers.address = address;
  answers.name = name;
  answers.city = city;
  // The same software for each listing; the record has room for nine letters of it, "Synchrone".
  answers.software = "Synchronet";
  answers.comment = "A comment";
  return lists::ListingRecordBytes(answers);
}

TEST_F(ConvertCommandTest, AnInternetUserDatabaseGivesARecordForEachUsableListing) {
  board_.dir.Write("INET.USR", lists::kListingRule + "\r\n" +
                                   InternetListing("bad.example.com:70000", "Bad Port", "Dallas, TX") +
                                   InternetListing("bbs.example.com:2323", "The Night Owl", "Austin, TX") +
                                   InternetListing("x.org", "No City", "Not Available"));
  ASSERT_EQ(Convert("INET.USR"), 0) << problems_.str();
  EXPECT_EQ(problems_.str(), "bbsvinta: INET.USR: line 2: Bad Port: port \"70000\" is not a number from 1 to 65535\n");
  // An address without a port gets telnet's 23. In the second record the name field's 20 bytes and
  // the 8 of x.org:23 make 28, and 38 blanks reach byte 66, where the software begins.
  EXPECT_EQ(List(), "The Night Owl       bbs.example.com:2323           Austin      TX Synchrone    "
                    "No City             x.org:23" + std::string(38, ' ') + "Synchrone    ")
      << "no location where no city was given";
  // The counts must add up: three listings are two records and one skipped entry. The lines after
  // them are the catalog entry and titles for the sysop to copy.
  EXPECT_EQ(out_.str(), "2 records written to NEW.LST (2 telnet, 0 SSH only, 0 RLogin only); 1 entry skipped (0 "
                        "without a telnet, SSH or RLogin address, 0 duplicate, 1 with a problem)\n"
                        "VINTA.BBS: 76,64,\"telnet:NEW.LST\",\"Telnet boards from INET.USR\"\n"
                        "VINTA.HED: NEW.LST\n"
                        "VINTA.HED: BBS Name            Telnet Address                 Location    St Software\n"
                        "VINTA.HED: -\n");
}

TEST_F(ConvertCommandTest, ARawPhoneListConvertsAsTheMenuDoes) {
  board_.dir.Write("RAW.TXT", "Title line\nThe Board           609-555-1212 NJ\n");
  ASSERT_EQ(Convert("RAW.TXT", 21), 0) << problems_.str();
  // The line is kept as it stands, 35 characters long, and filled with blanks to the record size;
  // the title line, which has no phone number, gives no record.
  EXPECT_EQ(List(), "The Board           609-555-1212 NJ" + std::string(kRecordBytes - 35, ' '));
  EXPECT_EQ(out_.str(), "1 record written to NEW.LST\nVINTA.BBS: 21,0,\"NEW.LST\",\"Boards from RAW.TXT\"\n");
  EXPECT_EQ(Convert("MISSING.TXT", 21), 1);
  EXPECT_EQ(problems_.str(), "bbsvinta: MISSING.TXT Not Found (No such file or directory); nothing written\n");
  EXPECT_FALSE(std::filesystem::exists(board_.dir.Path("NEW.SYM"))) << "a phone list's symbols are the sysop's";
}

TEST_F(ConvertCommandTest, AnInternetListGetsTheStatusLegendUnlessItHasASymbolFile) {
  board_.dir.Write("BOARDS.CSV", "name,address\nA,a.org\n");
  ASSERT_EQ(Convert("BOARDS.CSV"), 0) << problems_.str();
  EXPECT_EQ(board_.dir.Read("NEW.SYM"), lists::StatusLegend());
  EXPECT_EQ(problems_.str(), "");

  board_.dir.Write("NEW.SYM", "the sysop's own words\r\n");
  // Keeping the sysop's symbol file is a note on the problem stream, not a failure: the list is
  // still written and the result is 0.
  ASSERT_EQ(Convert("BOARDS.CSV"), 0) << problems_.str();
  EXPECT_EQ(board_.dir.Read("NEW.SYM"), "the sysop's own words\r\n");
  EXPECT_EQ(problems_.str(), "bbsvinta: NEW.SYM kept as it was (the status column's legend is not added to it)\n");
  EXPECT_EQ(out_.str().substr(0, 28), "1 record written to NEW.LST ");
}

// The boards a record cannot hold whole are kept, counted by kind, and their
// details written beside the list, one line for each record.
TEST_F(ConvertCommandTest, EveryBoardIsKeptAndItsDetailsWrittenBesideTheList) {
  // Four entries, two of them skipped. [Again] repeats [Secure], as host names match whatever
  // their letter case and 22 is the port SSH uses when none is given; [Modem] has a phone number
  // for an address. The ScreenMode line stands before the first heading and is not counted as an
  // entry.
  board_.dir.Write("SYNC.LST",
                   "ScreenMode=80x25\n"
                   "[A Board Whose Name Is Long]\nAddress=bbs.a-rather-long-domain.example.org:2323\nSoftware=Synchronet\n"
                   "[Secure]\nAddress=secure.example.org\nConnectionType=SSH\nLocation=Austin, TX\nComment=Only by SSH\n"
                   "[Again]\nAddress=SECURE.example.org:22\nConnectionType=SSH\n"
                   "[Modem]\nAddress=555-1212\nConnectionType=Modem\n");
  ASSERT_EQ(Convert("SYNC.LST"), 0) << problems_.str();
  EXPECT_EQ(out_.str().substr(0, out_.str().find('\n')),
            "2 records written to NEW.LST (1 telnet, 1 SSH only, 0 RLogin only; 1 address shown cut, whole in the "
            "details); 2 entries skipped (1 without a telnet, SSH or RLogin address, 1 duplicate, 0 with a problem)");
  // The address field holds 30 bytes, so a longer address keeps its first 27 and ends in three
  // dots.
  EXPECT_EQ(List().substr(20, 30), "bbs.a-rather-long-domain.ex...");
  // The ssh: in front tells the board from a telnet one and takes 4 of the field's 30 bytes.
  EXPECT_EQ(List().substr(kRecordBytes + 20, 30), "ssh:secure.example.org:22     ");
  // The name and address that were cut in the record stand whole here. The telnet and SSH
  // addresses have columns of their own, so the second line has an empty one after its name. The
  // date is taken from the fixture's clock, which keeps the comparison independent of the day.
  EXPECT_EQ(board_.dir.Read("NEW.BBD"),
            lists::DetailsHeader() +
                "A Board Whose Name Is Long\tbbs.a-rather-long-domain.example.org:2323\t\t\t\t\tSynchronet\t\t\t" +
                IsoDate(board_.clock.DateText()) + "\t0\t0\t\t\n" + "Secure\t\tsecure.example.org:22\t\t\tAustin, TX\t\t\tOnly by SSH\t" +
                IsoDate(board_.clock.DateText()) + "\t0\t0\t\t\n");
  EXPECT_EQ(std::filesystem::exists(board_.dir.Path("NEW.BBD.$$$")), false);
}

}  // namespace
}  // namespace vinta::maintenance
