/*
 * Plays sessions in which a caller adds an internet board to a user database, and checks the
 * questions, the stored record, the log and what the sysop is told. An address passes through its
 * form, its reach and a comparison with the boards already listed, and a refusal at any of these
 * asks for it again. Only then come the name, city, software and comment, and S stores the record.
 * The three board types build on each other, and the files they write must be in place before Run
 * plays the answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/listing_record.h"
#include "search/list_scenario.h"

namespace vinta::features {
namespace {

const std::string kRule(78, '-');
const std::string kMenu = "\n(A)dd a BBS to list, (R)eview list, (K)eys, (C)hoose a list, (Q)uit? ";
// The 29 blanks on the second line are as long as the question up to and including its bracket, so
// what the caller types starts under the first of the 30 dashes. The other questions here are laid
// out in the same way.
const std::string kAddressQuestion =
    "\nWhat is the Telnet address? [" + std::string(30, '-') + "]  [RETURN] to quit\r\n" + std::string(29, ' ');

// Also cuts a text that is longer than the width, so a value too long for its field gives a wrong
// expectation without any warning.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A board whose catalog offers a user database of internet boards, not yet
// created, in the add-listing directory C:\LIST\.
struct InternetListingBoard : search::ListScenario {
  // The "telnet:" in front of the file name makes this a database of internet boards. OTHER.USR
  // puts something into LIST while INET.USR is still absent, so the first listing saved has to
  // create it.
  InternetListingBoard() {
    Write("VINTA.USR", "\"telnet:inet.usr\",\"Internet boards our callers run\"\r\n");
    Write("LIST/OTHER.USR", "");
  }
  void AnswerAll(const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) Answer(answer);
  }
};

TEST(InternetListing, TheCallerAddsABoardByItsAddressAndItIsStoredAndLogged) {
  InternetListingBoard board;
  board.AnswerAll({"A", "1", "A"});
  // The first address has a blank inside and the second is one character over the limit of 30; the
  // third is taken. The empty answer at the end chooses the bracketed [S]ave.
  board.AnswerAll({"ho st", std::string(31, 'h'), "bbs.example.com:2323", "The Night Owl", "Austin, TX", "Mystic",
                   "Open all night", ""});
  // The second board is added from the database's own menu, where the first one left the caller.
  // Only address and name are given, to show what is stored for the rest.
  board.AnswerAll({"A", "[2600::]:23", "Six", "", "", "", "S", "Q"});
  board.Run();

  const auto& replies = board.replies();
  // Only the end of the reply is compared, because an introduction comes before the first address
  // question.
  EXPECT_EQ(replies[4].substr(replies[4].size() - kAddressQuestion.size() - 2), "\r\n" + kAddressQuestion);
  // A malformed address brings back just the blanks to type after, while one that is too long, in
  // the next reply, brings back the whole question.
  EXPECT_EQ(replies[5], "\r\nInvalid address --- Use host or host:port, the port 1-65535\r\n" + std::string(29, ' '));
  EXPECT_EQ(replies[6], "\r\n  Input is too long\r\n" + kAddressQuestion);
  EXPECT_EQ(replies[7], "\r\nWhat is the BBS name? [-------------------]\r\n" + std::string(23, ' '));
  EXPECT_EQ(replies[8], "\r\nWhat is the City, St? [------------------]\r\n" + std::string(23, ' '));
  EXPECT_EQ(replies[9], "\r\nWhat is the BBS software? [------------]\r\n" + std::string(27, ' '));
  EXPECT_EQ(replies[10], "\r\n\nComment? [" + std::string(68, '-') + "]\r\n" + std::string(10, ' '));

  const std::string night_owl =
      " Telnet: " + Padded("bbs.example.com:2323", 30) + "  City,St: " + Padded("Austin, TX", 18) + "\r\n" +
      "   Name: " + Padded("The Night Owl", 19) + std::string(12, ' ') + "Software: " + Padded("Mystic", 12) + "\r\n" +
      "Comment: " + Padded("Open all night", 68) + "\r\n" + kRule + "\r\n";
  // The record ends with a rule of 78 dashes and CR LF, 80 bytes. They are cut off and the rule
  // put back without its line end, since the caller's screen continues with "\r\n\n" there.
  EXPECT_EQ(replies[11], "\r\n\n" + kRule + "\r\n" + night_owl.substr(0, night_owl.size() - 80) + kRule +
                             "\r\n\n[S]ave, (D)iscard this entry? ");
  EXPECT_EQ(replies[12], "\r\n" + kMenu);
  EXPECT_EQ(replies[13], "\r\n" + kAddressQuestion) << "the database menu's A: the same questions, no introduction";

  // An empty city is stored as "Not Available" and an empty comment as "None", while an empty
  // software field stays blank.
  const std::string six = " Telnet: " + Padded("[2600::]:23", 30) + "  City,St: " + Padded("Not Available", 18) +
                          "\r\n" + "   Name: " + Padded("Six", 19) + std::string(12, ' ') +
                          "Software: " + std::string(12, ' ') + "\r\nComment: None\r\n" + kRule + "\r\n";
  // The file opens with one rule and each record brings the rule that closes it, so a record can
  // be appended without touching what is there.
  EXPECT_EQ(board.scenario.ReadFile("LIST/INET.USR"), kRule + "\r\n" + night_owl + six);

  const std::string log = board.scenario.ReadFile("VINTA.LOG");
  const std::size_t second = log.find("\r\n") + 2;
  EXPECT_EQ(log.substr(32, 34), " Added BBS# bbs.example.com:2323 (");
  EXPECT_EQ(log.substr(second + 32, 26), " Added BBS# [2600::]:23  (") << "padded to a phone number's 12";
}

// What the probe and a connection would refuse is refused as the caller types it,
// unless the sysop lets the door connect anywhere; a name is judged when it is
// looked up, and an address is read as the connect reads it (012 is octal).
TEST(InternetListing, AnAddressOffThePublicInternetIsRefusedUnlessTheSysopAllowsAny) {
  struct Case {
    std::string address;
    platform::ConnectReach reach;
    bool refused;
  };
  const Case cases[] = {
      {"127.0.0.1:22", platform::ConnectReach::kOff, true},
      {"10.0.0.5:8080", platform::ConnectReach::kPublic, true},
      {"012.0.0.1:23", platform::ConnectReach::kPublic, true},
      {"[::1]:2323", platform::ConnectReach::kPublic, true},
      {"[::ffff:192.168.1.1]:23", platform::ConnectReach::kOff, true},
      {"203.0.114.7:23", platform::ConnectReach::kPublic, false},
      {"localhost:23", platform::ConnectReach::kPublic, false},
      {"127.0.0.1:22", platform::ConnectReach::kAny, false},
  };
  const std::string name_question = "\r\nWhat is the BBS name? [-------------------]\r\n" + std::string(23, ' ');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    InternetListingBoard board;
    board.scenario.Prepare().equipment.connect_reach = c.reach;
    // After a refusal the empty answer quits the address question, so no board is saved; otherwise
    // the same place holds the board's name.
    board.AnswerAll({"A", "1", "A", c.address, c.refused ? "" : "Board", "", "", "", "S", "Q"});
    board.Run();
    EXPECT_EQ(board.replies()[5],
              c.refused ? "\r\nInvalid address --- Not an address of the public internet\r\n" + std::string(29, ' ')
                        : name_question);
    EXPECT_EQ(board.scenario.ReadFile("VINTA.LOG").find("Added BBS#") != std::string::npos, !c.refused);
  }
}

// Boards listed already: one in the user database, one past the first block of
// an internet list of the catalog, and one at the address column of a phone
// list, whose columns mean other things.
struct ListedBoards : InternetListingBoard {
  ListedBoards() {
    Write("LIST/INET.USR", kRule + "\r\n" + DatabaseListing("Echo Board", "BBS.Example.com:2323"));
    Write("VINTA.BBS", testing::CatalogLine("33", "46", "usbbs.lst", "Phone boards") +
                           testing::CatalogLine("76", "64", "telnet:net.lst", "Telnet boards"));
    // The content is an internet record, but the catalog entry lacks "telnet:", so this is a phone
    // list and its columns may not be read as an address.
    Write("LIST/USBBS.LST", testing::InternetRecord("Phone Board", "plain.example.com:23"));
    std::string records;
    // The 300 records in front push Echo Net beyond the first block read, so a comparison that
    // stopped after one block would miss it.
    for (int n = 1; n <= 300; ++n)
      records += testing::InternetRecord("Board " + std::to_string(n), "host" + std::to_string(n) + ".example.net");
    Write("LIST/NET.LST", records + testing::InternetRecord("Echo Net", "Net.Example.org:23"));
  }
  // Uses the program's own record writer, so the prepared database has the layout of one filled by
  // callers. The result has no rule in front, which the file needs before its first record.
  static std::string DatabaseListing(const std::string& name, const std::string& address) {
    lists::ListingAnswers answers;
    answers.internet = true;
    answers.name = name;
    answers.address = address;
    return lists::ListingRecordBytes(answers);
  }
  // Adds a board of the address, or, when it is refused, of the second address.
  void AddBoard(const std::string& address, const std::string& second = "") {
    AnswerAll({"A", "1", "A", address});
    if (!second.empty()) Answer(second);
    AnswerAll({"Board", "", "", "", "S", "Q"});
  }
  // Looks for the whole field of 30 characters, in the same capitals. So "net.example.org" is not
  // found in a record of "net.example.org:23", nor an address that differs from the stored one in
  // case.
  bool Stored(const std::string& address) {
    return scenario.ReadFile("LIST/INET.USR").find(" Telnet: " + Padded(address, 30)) != std::string::npos;
  }
};

const std::string kNameQuestion = "\r\nWhat is the BBS name? [-------------------]\r\n" + std::string(23, ' ');

std::string AlreadyListed(const std::string& board) {
  return "\r\nAlready listed as " + board + "\r\n" + std::string(29, ' ');
}

TEST(InternetListing, ABoardListedAlreadyIsNamedAndTheAddressAskedAgain) {
  struct Case {
    const char* what;
    std::string address;
    std::string listed_as;  // empty: taken
  };
  // Host names are compared without regard to capitals and ports by their number, so 0023 and 23
  // are equal and no port means 23. The last two cases must be accepted: one differs in its port,
  // the other is found only in the phone list.
  const Case cases[] = {
      {"other capitals, in the database", "bbs.example.COM:2323", "Echo Board in INET.USR"},
      {"other capitals, in an internet list, past its first block", "net.example.ORG:23", "Echo Net in NET.LST"},
      {"the port as a number", "NET.EXAMPLE.ORG:0023", "Echo Net in NET.LST"},
      {"no port is port 23", "net.example.org", "Echo Net in NET.LST"},
      {"another port is another board", "bbs.example.com:2324", ""},
      {"a phone list is not compared", "plain.example.com", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListedBoards board;
    const bool refused = !c.listed_as.empty();
    board.AddBoard(c.address, refused ? "new.example.com" : "");
    board.Run();
    EXPECT_EQ(board.replies()[5], refused ? AlreadyListed(c.listed_as) : kNameQuestion);
    if (refused) {
      EXPECT_EQ(board.replies()[6], kNameQuestion) << "the new address is taken";
    }
    EXPECT_EQ(board.Stored(c.address), !refused);
    EXPECT_EQ(board.Stored("new.example.com"), refused);
  }
}

// A file that cannot be read keeps no caller from adding his board: the others
// are compared, and the sysop learns which one was not.
TEST(InternetListing, AFileThatCannotBeReadIsPassedOverAndTheSysopTold) {
  struct Case {
    const char* what;
    std::string address;
    std::string listed_as;
    std::string file;
    std::string reason;  // after the file's path
  };
  const Case cases[] = {
      {"a list of the catalog missing", "net.example.org", "Echo Net in NET.LST", "GONE.LST",
       ": No such file or directory): not found (error 53)"},
      {"the database unreadable", "bbs.example.com:2323", "", "INET.USR", "): an input/output error (error 57)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListedBoards board;
    // The missing list stands before the good one, so a comparison that gave up at the first
    // failure would not find Echo Net and would take the address.
    board.Write("VINTA.BBS", testing::CatalogLine("76", "64", "telnet:gone.lst", "Gone") +
                                 testing::CatalogLine("76", "64", "telnet:net.lst", "Telnet boards"));
    std::vector<std::string> told;
    board.scenario.Prepare().equipment.tell_sysop = [&told](const std::string& line) { told.push_back(line); };
    // In the second case the database fails from its first byte. The address it holds is then
    // accepted, as no other file lists it, and the sysop's line is the only sign of the comparison
    // that was not made.
    if (c.listed_as.empty()) board.scenario.files().FailReadsAfter("C:\\LIST\\INET.USR", 0);
    const bool refused = !c.listed_as.empty();
    board.AddBoard(c.address, refused ? "new.example.com" : "");
    board.Run();
    board.scenario.files().Mend();
    EXPECT_EQ(board.replies()[5], refused ? AlreadyListed(c.listed_as) : kNameQuestion);
    ASSERT_FALSE(told.empty());
    // The line names the file twice, by its DOS path and by its path on disk, followed by the
    // reason.
    EXPECT_EQ(told[0], "node 1: caller John Smith: a new listing's address not compared with: C:\\LIST\\" + c.file +
                           " (" + board.scenario.Path("LIST/" + c.file) + c.reason);
  }
}

}  // namespace
}  // namespace vinta::features
