/*
 * Checks the path from an internet list's text to fixed-width board records. The form of the text
 * is told first, then a reader for that form takes numbered lines and reports boards, problems and
 * entries of other connection types to a BoardSink. The tests run the three readers directly
 * through Read, check the record's columns and the status legend by themselves, and at the end run
 * ConvertInternetList over whole texts. A reader needs its lines in order and End after the last
 * one.
 */
#include "lists/internet_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/board_csv.h"
#include "lists/board_record.h"
#include "lists/internet_database.h"
#include "lists/syncterm_directory.h"
#include "support/memory_bytes.h"

namespace vinta::lists {
namespace {

// What a reader told of a text.
struct BoardReading : BoardSink {
  // Boards and problems are kept in the order the reader reports them, and the expected lists
  // below depend on that order.
  void Board(const InternetBoard& board) override { boards.push_back(board); }
  void Problem(const ListProblem& problem) override { problems.push_back(problem); }
  void NotTelnet() override { ++not_telnet; }
  void Unusable(std::string why) override { unusable = std::move(why); }

  std::vector<InternetBoard> boards;
  std::vector<ListProblem> problems;
  int not_telnet = 0;
  std::string unusable;
};

// Lines are numbered from 1, as the problem messages count them. A port or name may still follow
// an entry's address, so the reader can't know that the last entry is complete until End is
// called; without that call the last board of a text would be lost.
template <typename Reader>
BoardReading Read(std::string_view text) {
  BoardReading reading;
  Reader reader(reading);
  std::int64_t number = 0;
  for (std::string_view line : TextLines(text)) reader.Line(line, ++number);
  reader.End();
  return reading;
}

// "name host:port location" of each board, for comparing readings at a glance.
std::vector<std::string> Shown(const BoardReading& reading) {
  // MainAddress carries the ssh: or rlogin: mark of a board that has no telnet address. An empty
  // location leaves two blanks before the @, as in "C c.org:23  @1", so the expected strings must
  // keep both.
  std::vector<std::string> shown;
  for (const InternetBoard& board : reading.boards)
    shown.push_back(board.name + " " + MainAddress(board) + " " + board.location + " @" + std::to_string(board.line));
  return shown;
}

std::vector<std::string> Problems(const std::vector<ListProblem>& problems) {
  std::vector<std::string> shown;
  for (const ListProblem& problem : problems) shown.push_back(std::to_string(problem.line) + ": " + problem.what);
  return shown;
}

// A port in the address beats the Port key: b.org:6400 with Port=23 gives 6400. A bare colon
// counts as no port, so d.org: with Port=2300 gives 2300. With neither, the connection type
// decides: 23 for telnet, 22 for SSH and 513 for RLogin. Raw is the one type here that is counted
// and not kept.
TEST(SynctermDirectory, TakesTelnetSectionsInAnySpelling) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> boards;
    int not_telnet;
  } cases[] = {
      {"tabs and CR LF",
       "[Vertrauen]\r\n\tAddress=vert.synchro.net\r\n\tConnectionType=Telnet\r\n\tComment=Loma Linda, CA\r\n",
       {"Vertrauen vert.synchro.net:23 Loma Linda, CA @1"}, 0},
      {"any case, blanks around =, LF, port key",
       "; my boards\n\n[ A ]\n  address = a.example.org \n  PORT = 2323\n  CONNECTIONTYPE=telnet\n",
       {"A a.example.org:2323  @3"}, 0},
      {"the address's port wins", "[B]\nAddress=b.org:6400\nPort=23\n", {"B b.org:6400  @1"}, 0},
      {"no connection type is telnet", "[C]\nAddress=c.org\n", {"C c.org:23  @1"}, 0},
      {"a colon with no port after it takes the port key", "[D]\nAddress=d.org:\nPort=2300\n", {"D d.org:2300  @1"},
       0},
      {"the scheme in any case", "[E]\nAddress=TELNET://e.org\n[F]\nAddress=Telnet://f.org:2323/\n",
       {"E e.org:23  @1", "F f.org:2323  @3"}, 0},
      {"SSH and RLogin boards are kept at their own ports, other types counted",
       "[R]\nAddress=r.org\nConnectionType=RLogin\n[S]\nAddress=s.org\nConnectionType=SSH\n[T]\nAddress=t.org\n"
       "ConnectionType=Raw\n[U]\nAddress=u.org\nConnectionType=Telnet\n[V]\nAddress=ssh://v.org:2222\nConnectionType=ssh\n",
       {"R rlogin:r.org:513  @1", "S ssh:s.org:22  @4", "U u.org:23  @10", "V ssh:v.org:2222  @13"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InternetFormOf(c.text), InternetForm::kSyncterm);
    const BoardReading reading = Read<SynctermReader>(c.text);
    EXPECT_EQ(Shown(reading), c.boards);
    EXPECT_EQ(reading.not_telnet, c.not_telnet);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reading.problems.empty()) << Problems(reading.problems).front();
  }
}

TEST(SynctermDirectory, NamesTheLineOfEachUnusableSection) {
  const std::string text =
      "[No Address]\n\tPort=23\n"
      "[Big Port]\n\tAddress=x.org:70000\n"
      "[Word Port]\n\tAddress=x.org\n\tPort=telnet\n"
      "[Long]\n\tAddress=" + std::string(28, 'h') + ":23\n"
      "[Fits]\n\tAddress=" + std::string(27, 'h') + ":23\n"
      "[Spaced]\n\tAddress=a b.org\n";
  const BoardReading reading = Read<SynctermReader>(text);
  EXPECT_EQ(Problems(reading.problems),
            (std::vector<std::string>{"1: [No Address]: no telnet address",
                                      "3: [Big Port]: port \"70000\" is not a number from 1 to 65535",
                                      "5: [Word Port]: port \"telnet\" is not a number from 1 to 65535",
                                      "12: [Spaced]: host name \"a b.org\" holds a blank or a control character"}));
  // Both lengths arrive here, because cutting a long address is left to the record and not done by
  // the reader.
  ASSERT_EQ(reading.boards.size(), 2u) << "a host of any length is taken";
}

TEST(SynctermDirectory, HostsOfNoAddressFormAreProblems) {
  // An IPv6 address needs its brackets. Without them the last colon is not taken for a port's, and
  // the whole text fails as a host name. Four numbers parted by dots are held to the IPv4 range,
  // so 256 is refused although its characters would suit a host name.
  const BoardReading reading =
      Read<SynctermReader>("[Under]\nAddress=under_score.org\n[Bare IPv6]\nAddress=2001:db8::1\n[Quad]\nAddress=1.2.3.256\n");
  EXPECT_EQ(Problems(reading.problems),
            (std::vector<std::string>{
                "1: [Under]: host name \"under_score.org\" is no host name of letters, digits, \"-\" and \".\"",
                "3: [Bare IPv6]: host name \"2001:db8::1\" is no host name of letters, digits, \"-\" and \".\"",
                "5: [Quad]: host name \"1.2.3.256\" is no IPv4 address of four numbers from 0 to 255"}));
}

// A user database as callers and a sysop's editor leave it: blocks between
// hyphen lines, a phone board's block among them, one block without its name line.
TEST(InternetDatabase, ReadsEachBlockAtItsAddressLine) {
  // The last block has no hyphen line after it, so it is End that completes the board named Loop.
  const std::string rule(78, '-');
  const std::string text = rule + "\r\n" +
                           " Telnet: a.example.org:2323              City,St: Austin, TX\r\n"
                           "   Name: Aye                            Software: Mystic BBS\r\n"
                           "Comment: None\r\n" + rule + "\r\n"
                           "  Phone: 201-555-1212        City,St: Newark, NJ\r\n"
                           "   Name: Phone Board\r\n" + rule + "\r\n"
                           " Telnet: " + std::string(28, 'h') + ":23  City,St: Not Available\r\n"
                           "   Name: Long Host\r\n" + rule + "\r\n"
                           " Telnet: nameless.org\r\n" + rule + "\r\n"
                           " Telnet: [::1]  City,St: Not Available\r\n"
                           "   Name: Loop\r\n";
  EXPECT_EQ(InternetFormOf(text), InternetForm::kUserDatabase);
  // Hyphen lines and a Phone line are not enough to tell the form; the text above differs by
  // having Telnet lines as well.
  EXPECT_EQ(InternetFormOf(rule + "\r\n  Phone: 201-555-1212\r\n"), InternetForm::kUnknown) << "a phone database";
  const BoardReading reading = Read<DatabaseReader>(text);
  // "Not Available" is read as no location, which leaves the two blanks before @9 and @14. The
  // bracketed address without a port gets 23, and its own colons are not mistaken for a port's.
  EXPECT_EQ(Shown(reading), (std::vector<std::string>{"Aye a.example.org:2323 Austin, TX @2",
                                                      "Long Host " + std::string(28, 'h') + ":23  @9",
                                                      "Loop [::1]:23  @14"}));
  EXPECT_EQ(reading.boards.at(0).software, "Mystic BBS");
  // The phone block is counted here and gives no problem, while the nameless telnet block is a
  // problem and is not counted.
  EXPECT_EQ(reading.not_telnet, 1);
  EXPECT_EQ(Problems(reading.problems),
            (std::vector<std::string>{
                                      "12: no board name"}));
}

TEST(BoardCsv, SplitsQuotedFields) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b,,c", {"a", "b", "", "c"}},
      {"\"Austin, TX\",x", {"Austin, TX", "x"}},
      {"\"Joe's \"\"Best\"\" BBS\",", {"Joe's \"Best\" BBS", ""}},
      {"\"\"", {""}},
  };
  // A comma inside quotes does not split, and a doubled quote inside them stands for one. A comma
  // at the end opens one more, empty field, and a pair of quotes alone is a single empty field.
  for (const Case& c : cases) EXPECT_EQ(CsvFields(c.line), c.fields) << c.line;
}

TEST(BoardCsv, ReadsTheColumnsTheHeaderNamesInAnyOrder) {
  const std::string text =
      "bbsName, bbsSysop, TelnetAddress, bbsPort, sshPort, WebAddress, location, software\r\n"
      "\"The \"\"Best\"\", BBS\",Joe,best.example.com,2323,22,http://x,\"Austin, TX\",Mystic\r\n"
      "Web Only,Ann,,,,http://w,,\r\n"
      "\r\n"
      "Bad Port,Bob,bad.example.com,0,,,,\r\n";
  ASSERT_EQ(InternetFormOf(text), InternetForm::kCsv);
  BoardReading reading = Read<CsvReader>(text);
  EXPECT_EQ(Shown(reading), (std::vector<std::string>{"The \"Best\", BBS best.example.com:2323 Austin, TX @2"}));
  EXPECT_EQ(reading.boards.at(0).software, "Mystic");
  EXPECT_EQ(reading.not_telnet, 1);
  EXPECT_EQ(Problems(reading.problems),
            (std::vector<std::string>{"5: Bad Port: port \"0\" is not a number from 1 to 65535"}));

  // Other spellings of the columns are known too, and a host column may carry its port: d.org:24
  // needs no port column.
  reading = Read<CsvReader>("Location,Host,BBS Name\nDallas TX,d.org:24,Dee\n");
  EXPECT_EQ(Shown(reading), (std::vector<std::string>{"Dee d.org:24 Dallas TX @2"}));
}

TEST(BoardCsv, AnExportWithoutANameOrAddressColumnIsUnusable) {
  EXPECT_EQ(Read<CsvReader>("sysop,address\nJoe,j.org\n").unusable, "line 1: the header names no board name column");
  EXPECT_EQ(Read<CsvReader>("\nname,location\nJ,Austin\n").unusable,
            "line 2: the header names no telnet address column");
}

TEST(BoardRecord, LaysOutEachFieldInItsColumn) {
  InternetBoard board;
  board.name = "A Name Longer Than Nineteen";
  board.host = "bbs.example.com";
  board.port = 2323;
  board.location = "Austin, TX";
  board.software = "Synchronet BBS";
  const std::string record = BoardRecord(board);
  ASSERT_EQ(record.size(), kRecordBytes);
  // The name is cut to 19 columns and followed by a blank, the address is padded to 30 and a
  // blank, and the software is cut to its nine columns as "Synchrone". The state is taken out of
  // the location and put in a column of its own.
  EXPECT_EQ(record,
            "A Name Longer Than  bbs.example.com:2323           Austin      TX Synchrone    ");
  // The column constants count from 1 and substr from 0, hence the minus one here and in the
  // checks below.
  EXPECT_EQ(record.substr(kStateColumn - 1, 2), "TX");
  EXPECT_EQ(record.substr(kBlankAreaColumn - 1, 3), "   ");
  EXPECT_EQ(record.back(), ' ') << "the status column";
  // A tab in the name becomes one blank, since a raw tab would move the columns after it on a
  // screen.
  board.name = "Tab\there";
  EXPECT_EQ(BoardRecord(board).substr(0, 9), "Tab here ");
  EXPECT_EQ(BoardTitles().substr(kStateColumn - 1, 2), "St");
}

TEST(BoardRecord, FindsTheStateOrProvinceAtTheLocationsEnd) {
  struct Case {
    std::string location, rest, state;
  } cases[] = {
      {"Austin, TX", "Austin", "TX"},   {"Austin,tx", "Austin", "TX"},        {"Dallas TX", "Dallas", "TX"},
      {"Toronto, ON, Canada", "Toronto", "ON"}, {"Miami, FL, USA", "Miami", "FL"},
      {"Berlin, Germany", "Berlin, Germany", ""}, {"London, UK", "London, UK", ""}, {"TX", "TX", ""},
      {"", "", ""},
  };
  // The state is found at the end or before a country, and comes out in capitals: "Austin,tx"
  // gives TX. Text that ends in no state stays whole, as "London, UK" does, and a lone "TX" stays
  // the location, so that it is not left empty.
  for (const Case& c : cases) {
    const LocationParts parts = SplitState(c.location);
    EXPECT_EQ(parts.rest, c.rest) << c.location;
    EXPECT_EQ(parts.state, c.state) << c.location;
  }
}

// A caller reads the legend as a table: every mark in one column, every meaning
// (and the rest of a long one) in the next, within the screen's 79 columns.
TEST(StatusLegend, EachMarkAndEachMeaningStartInOneColumn) {
  const std::string legend = StatusLegend();
  const std::size_t items = legend.find("\r\n\r\n") + 4;
  // If the blank line is not found, find gives npos and adding 4 wraps round to 3. The check
  // therefore compares with the same wrapped sum, not with npos itself.
  ASSERT_NE(items, std::string::npos + 4) << legend;
  std::size_t meaning_column = std::string::npos;
  std::vector<std::string> marks;
  for (std::size_t at = items; at < legend.size();) {
    const std::size_t end = legend.find("\r\n", at);
    // This must stop the test: with end at npos, the step to end + 2 would wrap round to 1 and the
    // loop would start over without end.
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    const std::string line = legend.substr(at, end - at);
    at = end + 2;
    EXPECT_LE(line.size(), 79U) << line;
    const std::size_t first = line.find_first_not_of(' ');
    // A line that carries on a long meaning has no mark, so its first text must already stand in
    // the meaning's column. For a line with a mark the loop below moves this past the mark.
    std::size_t meaning = first;
    for (const std::string mark : {"+", "-", "(blank)"}) {
      // The blank after the mark is part of the comparison, so a word that merely begins with "-"
      // or "+" is not taken for a mark.
      if (line.compare(first, mark.size() + 1, mark + " ") != 0) continue;
      EXPECT_EQ(first, 2U) << "the mark's column: " << line;
      marks.push_back(mark);
      meaning = line.find_first_not_of(' ', first + mark.size());
    }
    // The first line sets the column that the later ones are held to.
    if (meaning_column == std::string::npos) meaning_column = meaning;
    EXPECT_EQ(meaning, meaning_column) << "the meaning's column: " << line;
  }
  // The marks are gathered as they are met, so this also fails on a mark that is missing, repeated
  // or out of order.
  EXPECT_EQ(marks, (std::vector<std::string>{"+", "-", "(blank)"}));
}

// The records and problems of a list converted from memory.
struct Converted {
  InternetList list;
  std::string records;
  std::vector<ListProblem> problems;
};

Converted Convert(std::string text) {
  Converted converted;
  testing::MemoryBytes bytes(std::move(text));
  // The callbacks run while the list is converted, so records and problems are filled when the
  // call returns. The record is a view and its bytes are appended to a string of our own. The date
  // is left empty because these tests do not look at the details.
  converted.list = ConvertInternetList(bytes,
                                       {[&](std::string_view record, const BoardDetails&) { converted.records += record; },
                                        [&](const ListProblem& problem) { converted.problems.push_back(problem); }, ""});
  return converted;
}

TEST(InternetList, TellsTheFormsApartAndWritesEachBoardOnce) {
  EXPECT_EQ(InternetFormOf("; comment\n[A]\nAddress=a\n"), InternetForm::kSyncterm);
  EXPECT_EQ(InternetFormOf("Name,Address\n"), InternetForm::kCsv);
  EXPECT_EQ(InternetFormOf("Vertrauen   609-555-1212  Mystic\n"), InternetForm::kUnknown);
  // Commas alone do not make a CSV list; the first line must name columns that the reader knows.
  EXPECT_EQ(InternetFormOf("one,two,three\n"), InternetForm::kUnknown);

  // Hosts are compared without regard to case and after the port is filled in, so A and B are both
  // vert.synchro.net:23 and B is the duplicate. C differs by its port alone and is kept. The 0x1A
  // is the DOS end-of-file byte, and the text after it must not change the counts.
  const Converted converted =
      Convert("[A]\nAddress=Vert.Synchro.Net\n[B]\nAddress=vert.synchro.net:23\n[C]\nAddress=vert.synchro.net:24\n\x1a[D]\n");
  EXPECT_EQ(converted.list.written, 2);
  EXPECT_EQ(converted.list.duplicates, 1);
  ASSERT_EQ(converted.records.size(), 2 * kRecordBytes);
  EXPECT_EQ(converted.records.substr(kRecordBytes, 1), "C");

  EXPECT_FALSE(Convert("just words\n").list.unusable.empty());
}

// A line of any length costs no memory: it is a problem entry, and the entry
// after it is read.
TEST(InternetList, ALineTooLongToReadLeavesItsEntryOut) {
  // One byte over the cap even before the key or the other fields of its line are added.
  const std::string long_text(kListLineCap + 1, 'x');
  const std::string rule(78, '-');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> problems;
    std::string unusable;
  } cases[] = {
      {"a section's key", "[A]\nAddress=a.org\n[X]\nComment=" + long_text + "\nAddress=x.org\n[B]\nAddress=b.org\n",
       {"4: the line is longer than 65536 bytes"}, ""},
      {"a section's name", "[A]\nAddress=a.org\n[" + long_text + "]\nAddress=x.org\n[B]\nAddress=b.org\n",
       {"3: the line is longer than 65536 bytes"}, ""},
      {"a CSV row", "name,address\nA,a.org\nX,x.org," + long_text + "\nB,b.org\n",
       {"3: the line is longer than 65536 bytes"}, ""},
      {"a database block's line", rule + "\n Telnet: a.org\n   Name: A\n" + rule + "\n Telnet: x.org\nComment: " +
           long_text + "\n   Name: X\n" + rule + "\n Telnet: b.org\n   Name: B\n",
       {"6: the line is longer than 65536 bytes"}, ""},
      {"a database's address line", rule + "\n Telnet: a.org\n   Name: A\n Telnet: x.org " + long_text +
           "\n   Name: X\n" + rule + "\n Telnet: b.org\n   Name: B\n",
       {"4: the line is longer than 65536 bytes"}, ""},
      {"a CSV header", "name,address," + long_text + "\nA,a.org\n", {}, "line 1: the header is longer than 65536 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Converted converted = Convert(c.text);
    EXPECT_EQ(Problems(converted.problems), c.problems);
    EXPECT_EQ(converted.list.unusable, c.unusable);
    // Without a readable header no column is known, so that case gives no records to look at.
    if (!c.unusable.empty()) continue;
    // This must hold before the substr calls below, which throw when they start past the end of
    // the text.
    ASSERT_EQ(converted.records.size(), 2 * kRecordBytes);
    EXPECT_EQ(converted.records.substr(kAddressColumn - 1, 8), "a.org:23");
    EXPECT_EQ(converted.records.substr(kRecordBytes + kAddressColumn - 1, 8), "b.org:23");
    EXPECT_EQ(SkippedEntries(converted.list), 1);
  }
}

}  // namespace
}  // namespace vinta::lists
