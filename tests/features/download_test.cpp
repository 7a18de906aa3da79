/*
 * Plays whole download sessions on a scripted board and checks what the caller, the sysop's
 * screen, the log and the transfer program get. A session goes from D to the numbered catalog in
 * VINTA.DWN, then to the protocol menu from VINTA.PRO, and from there to a command line with the
 * file's path at its end. The line is released for the program and opened again afterwards, and
 * the outcome of the program decides between the log's entries. Files and answers are set up
 * first, Run plays them, and the checks read what was recorded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "search/list_scenario.h"
#include "session/event_log.h"
#include "support/board_checks.h"

namespace vinta::features {
namespace {

using search::CountOf;
using search::ListScenario;

const std::string kCatalogPrompt = "\nEnter # of list to download,";
const std::string kProtocolPrompt = "\nSelect protocol or (A)bort download? ";

// A board with a download catalog of three files and two protocols, Z and X.
struct DownloadBoard : ListScenario {
  // GONE.LST is in the catalog but has no file, which the missing file test relies on. The sizes
  // matter too: at 2400 bps 1000 bytes take 5 seconds and 12345 take 64.
  DownloadBoard() {
    Write("VINTA.DWN",
          "USBBS.LST   The national list\r\n"
          "BIG.LST     Twelve thousand bytes\r\n"
          "GONE.LST    Not in the directory\r\n");
    Write("DOWNLIST/USBBS.LST", std::string(1000, 'u'));
    Write("DOWNLIST/BIG.LST", std::string(12345, 'b'));
    // A protocol is a record of three lines: the menu line, the command and a line that is not
    // used. In Z's command # becomes the port's number and $ the speed, while X's has neither, so
    // tests that only look at the path choose X.
    Write("VINTA.PRO",
          "Z  Zmodem\r\nXFER /P# /B$ S\r\n\r\n"
          "X  Xmodem\r\nsx\r\n\r\n");
  }
  // The node's port and the caller's speed line and minutes on the board.
  void Connect(const std::string& port, const std::string& speed_line, int configured_minutes = 0) {
    std::string config = testing::NodeConfigLine(2, configured_minutes);
    // The configuration line must contain "COM1"; if it did not, find would return npos and
    // replace would throw.
    config.replace(config.find("COM1"), 4, port);
    Write("VINTA1.DEF", config);
    // The drop file grants 45 minutes, but a configured figure other than 0 decides: 2 leaves the
    // caller two minutes, and 300 leaves room for a file of more than 160.
    Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", port, speed_line, "1", 45));
  }
  std::string Path(const std::string& name) { return scenario.Path(name); }
};

// Linux tells Files from FILES: a download directory written as a Linux path is
// used in its own case, where an upper-cased one would find the other directory.
TEST(Download, ALinuxDownloadDirectoryKeepsItsCase) {
  DownloadBoard board;
  board.Connect("COM1", "2400 BAUD,N,8,1");
  // Both directories hold a file of the same name, so taking the wrong one would still find a file
  // and show only in the path of the command.
  board.Write("FILES/USBBS.LST", "upper");
  board.Write("Files/USBBS.LST", "mixed");
  std::string config = testing::NodeConfigLine(2);
  config.replace(config.find("C:\\DOWNLIST\\"), 11, board.Path("Files") + "/");
  board.Write("VINTA1.DEF", config);
  board.scenario.OnCommand([](const std::string&) { return platform::CommandOutcome{}; });
  board.Answer("D");
  board.Answer("1");
  board.Answer("Z");
  board.Run();
  ASSERT_EQ(board.scenario.commands().size(), 1u);
  EXPECT_EQ(board.scenario.commands()[0], "XFER /P1 /B2400 S '" + board.Path("Files/USBBS.LST") + "'");
}

TEST(Download, TheChosenFileGoesThroughTheProgramAndTheCatalogIsListedAfresh) {
  DownloadBoard board;
  board.Connect("COM2", "2400 BAUD,N,8,1");
  bool released_during_transfer = false;
  std::string local_row_24;
  // The line and the screen are looked at from inside the program's run, because by the end of the
  // session the door has the line again and row 24 may have changed.
  board.scenario.OnCommand([&](const std::string&) {
    released_during_transfer = board.scenario.line.Released();
    local_row_24 = board.scenario.Screen().Row(24);
    return platform::CommandOutcome{};
  });
  board.Answer("D");
  board.Answer("1");
  board.Answer("Z");
  board.Run();

  ASSERT_EQ(board.scenario.commands().size(), 1u);
  EXPECT_EQ(board.scenario.commands()[0], "XFER /P2 /B2400 S '" + board.Path("DOWNLIST/USBBS.LST") + "'");
  EXPECT_TRUE(released_during_transfer) << "the program has the line to itself";
  EXPECT_NE(local_row_24.find("John Smith"), std::string::npos);
  EXPECT_NE(local_row_24.find("F8=End F10=Chat"), std::string::npos);
  // Port 2 is opened once when the session starts and once more after the program has ended.
  EXPECT_EQ(board.scenario.line.OpenedPorts(), (std::vector<int>{2, 2}));

  // Two replies come before the test's first answer has been dealt with. Reply 2 follows D, reply
  // 3 the file's number and reply 4 the protocol's letter, and the other tests count in the same
  // way.
  const std::string& chosen = board.replies()[3];
  EXPECT_EQ(chosen, "\r\n\nFile selected - USBBS.LST (Size: 1000 Bytes) (Time: 0 Minutes, 5 Sec)\n\r\n"
                    "Z  Zmodem\r\nX  Xmodem\r\n" + kProtocolPrompt);
  const std::string& after = board.replies()[4];
  EXPECT_EQ(after.substr(0, 60), "\r\nBegin transfer now (CTRL X (Several times) to abort)\r\n\f\f\n ");
  EXPECT_NE(after.find("    1) USBBS.LST   The national list"), std::string::npos);
  EXPECT_NE(after.find(kCatalogPrompt + " (L)ist, (Q)uit? "), std::string::npos);

  std::string log = board.scenario.ReadFile("VINTA.LOG");
  // One record of the log is 79 bytes long, so this size also proves that nothing else was logged.
  ASSERT_EQ(log.size(), 79u);
  // The action starts at offset 32, and the file name is padded to 12 characters: USBBS.LST has 9
  // and gets 3 blanks.
  EXPECT_EQ(log.substr(32, 24), " Downloaded USBBS.LST   ");
}

TEST(Download, TheEstimateAgainstTheMinutesLeft) {
  struct Case {
    double seconds_passed;
    bool allowed;
  };
  // Two minutes granted: one second later 2 minutes are left, which the 12,345-byte
  // file needs at 2400 bps; a minute later only 1.
  for (const Case c : {Case{1, true}, Case{61, false}}) {
    DownloadBoard board;
    board.Connect("COM1", "2400 BAUD,N,8,1", 2);
    board.scenario.TimePasses(c.seconds_passed);
    board.Answer("D");
    board.Answer("2");
    board.Run();
    // The answers end with the file's number, so the last reply is the door's decision about the
    // time.
    const std::string& reply = board.last();
    if (c.allowed) {
      EXPECT_NE(reply.find("File selected - BIG.LST (Size: 12345 Bytes) (Time: 1 Minutes, 4 Sec)"), std::string::npos)
          << reply;
    } else {
      // The refusal comes before any protocol is offered, and the prompt follows without the
      // catalog being listed again.
      EXPECT_EQ(reply, "\r\n\nSorry John, not enough time left for that file.\n\r\n" + kCatalogPrompt +
                           " (L)ist, (Q)uit? ");
    }
  }
}

TEST(Download, SpeedClassesFromTheDropFile) {
  struct Case {
    std::string speed_line;
    std::string estimate;
    std::string command;
  };
  // 1920000 bytes are 15000 blocks of 160 character times. At 1920 characters a second that is
  // 1250 seconds, or 20:50. A speed of 14400 is estimated at 960 a second, 2500 seconds or 41:40,
  // yet the program is given the true 14400. An unknown speed is estimated at 240 a second, 10000
  // seconds or 166:40, and leaves /B without a number.
  const Case cases[] = {
      {"19200 BAUD,N,8,1", "(Size: 1920000 Bytes) (Time: 20 Minutes, 50 Sec)", "XFER /P1 /B19200 S '"},
      {"14400 BAUD,N,8,1", "(Size: 1920000 Bytes) (Time: 41 Minutes, 40 Sec)", "XFER /P1 /B14400 S '"},
      {"FAST", "(Size: 1920000 Bytes) (Time: 166 Minutes, 40 Sec)", "XFER /P1 /B S '"},  // as 2400
  };
  for (const Case& c : cases) {
    DownloadBoard board;
    // The slowest case needs 167 minutes, so the 45 of the drop file would have it refused before
    // the protocol menu.
    board.Connect("COM1", c.speed_line, 300);
    board.Write("DOWNLIST/USBBS.LST", std::string(1920000, 'u'));
    board.Answer("D");
    board.Answer("1");
    board.Answer("Z");
    board.Run();
    EXPECT_NE(board.replies()[3].find(c.estimate), std::string::npos) << c.speed_line << board.replies()[3];
    ASSERT_EQ(board.scenario.commands().size(), 1u) << c.speed_line;
    EXPECT_EQ(board.scenario.commands()[0].substr(0, c.command.size()), c.command) << c.speed_line;
  }
}

TEST(Download, ProtocolPromptAnswers) {
  DownloadBoard board;
  board.Answer("D");
  board.Answer("1");
  board.Answer("");    // asked again, nothing more
  board.Answer("AB");  // the file line and the menu again
  board.Answer("Q");   // no such protocol: the same
  board.Answer("A");   // aborted: the catalog afresh
  board.Run();
  const auto& replies = board.replies();
  EXPECT_EQ(replies[4], "\r\n" + kProtocolPrompt);
  // The whole reply is compared, so the file's line, its estimate and the menu must all be shown
  // again exactly as they were the first time.
  EXPECT_EQ(replies[5], replies[3]);
  EXPECT_EQ(replies[6], replies[3]);
  // The form feed shows that the catalog is listed from the top instead of only its prompt being
  // asked again.
  EXPECT_EQ(replies[7].substr(0, 3), "\r\n\f");
  EXPECT_NE(replies[7].find(kCatalogPrompt), std::string::npos);
  EXPECT_TRUE(board.scenario.commands().empty());
}

TEST(Download, ChoicesPastTheCatalogAndMissingFiles) {
  DownloadBoard board;
  board.Answer("D");
  board.Answer("40");  // past the end: listed again
  // The catalog changes while the caller stands at its prompt. With the old three entries a 5
  // would be listed again as the 40 was; the bare prompt that is expected shows that the file is
  // read anew for each choice. Its fourth line is blank, and that ends the catalog before
  // LATE.LST.
  board.scenario.Then([&] {
    board.Write("VINTA.DWN", "USBBS.LST   The national list\r\nBIG.LST     Big\r\nGONE.LST    Gone\r\n\r\nLATE.LST\r\n");
  });
  board.Answer("5");   // past the blank line: the prompt again, silently
  board.Answer("3");   // not in the directory
  board.Run();
  const auto& replies = board.replies();
  EXPECT_EQ(replies[3].substr(0, 3), "\r\n\f");
  // Three is the number of entries in the catalog, so none is lost or shown twice when it is
  // listed again.
  EXPECT_EQ(CountOf(replies[3], " \xba    "), 3);
  EXPECT_EQ(replies[4], "\r\n" + kCatalogPrompt + " (L)ist, (Q)uit? ");
  // The caller is shown the DOS path from the configuration, not the place of the directory on the
  // Linux disk.
  EXPECT_EQ(replies[5], "\r\n\nJohn, Missing file C:\\DOWNLIST\\GONE.LST - Please tell Sysop\n\r\n" + kCatalogPrompt +
                            " (L)ist, (Q)uit? ");
}

TEST(Download, NamesTakenFromTheFirstTwelveCharacters) {
  DownloadBoard board;
  // The second line has its description straight after the twelfth character, so a name cut at the
  // first blank would be wrong. The third name has a blank inside it that must be kept, while the
  // blank in its twelfth place must go.
  board.Write("VINTA.DWN", "A.LST\r\nABCDEFGH.LSTNo blank before this\r\nMY 'A;B.LST Shell characters\r\n");
  board.Write("DOWNLIST/A.LST", "a");
  board.Write("DOWNLIST/ABCDEFGH.LST", "ab");
  board.Write("DOWNLIST/MY 'A;B.LST", "abc");
  for (const char* entry : {"1", "2", "3"}) {
    board.Answer("D");
    board.Answer(entry);
    board.Answer("X");
  }
  board.Run();
  const auto& commands = board.scenario.commands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0], "sx '" + board.Path("DOWNLIST/A.LST") + "'");
  EXPECT_EQ(commands[1], "sx '" + board.Path("DOWNLIST/ABCDEFGH.LST") + "'");
  // The path is a single quoted word for the shell. A quote inside it closes the word, stands
  // escaped and opens the word again, which makes '\''; the blank and the semicolon then need
  // nothing more.
  EXPECT_EQ(commands[2], "sx '" + board.Path("DOWNLIST/MY '\\''A;B.LST") + "'");
  std::string log = board.scenario.ReadFile("VINTA.LOG");
  EXPECT_NE(log.find(" Downloaded A.LST        ("), std::string::npos);
  EXPECT_NE(log.find(" Downloaded ABCDEFGH.LST ("), std::string::npos);
}

// The full path, in its spelling on disk, whether drive C: is set or is the
// board directory: a program that changes directory still finds the file.
TEST(Download, TheProgramGetsTheFullPathWhereverTheCaseOfItsDirectory) {
  for (bool drive_set : {true, false}) {
    // The plain scenario is used because DownloadBoard would also create DOWNLIST in capitals, and
    // the lower-case directory would no longer be the only one to find.
    ListScenario board;
    if (!drive_set) board.scenario.environment.Unset("VINTA_DRIVE_C");
    board.Write("downlist/usbbs.lst", "lower case on disk");
    board.Write("VINTA.DWN", "usbbs.lst\r\n");
    board.Write("VINTA.PRO", "X  Xmodem\r\nsx\r\n\r\n");
    board.Answer("D");
    board.Answer("1");
    board.Answer("X");
    board.Run();
    ASSERT_EQ(board.scenario.commands().size(), 1u) << drive_set;
    EXPECT_EQ(board.scenario.commands()[0], "sx '" + board.scenario.Path("downlist/usbbs.lst") + "'") << drive_set;
  }
}

// Reads in binary mode so that CR LF stays as it is on disk. A file that cannot be opened gives an
// empty string and no error, so callers must check the content, as the demo test does by counting
// lines.
std::string FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string DemoFile(const std::string& name) { return FileBytes(std::string(VINTA_SOURCE_DIR) + "/demo/" + name); }

// What the demo board offers for download are list files as distributors sent
// them: text with CR LF lines, not the searchable lists' records without line ends.
TEST(Download, TheDemoBoardOffersTextLists) {
  ListScenario board;
  board.Write("VINTA.DWN", DemoFile("VINTA.DWN"));
  board.Write("VINTA.PRO", "X  Xmodem\r\nsx\r\n\r\n");
  // The demo's own catalog is used, so the choices 1 to 3 reach these files only as long as its
  // entries and this list of names agree.
  for (const char* name : {"USBBS.LST", "NJBBS.LST", "NEWBBS.TXT"})
    board.Write(std::string("DOWNLIST/") + name, DemoFile(std::string("DOWNLIST/") + name));
  for (const char* entry : {"1", "2", "3"}) {
    board.Answer("D");
    board.Answer(entry);
    board.Answer("X");
  }
  board.Run();
  ASSERT_EQ(board.scenario.commands().size(), 3u);
  for (const std::string& command : board.scenario.commands()) {
    // Takes off the 4 characters of "sx '" in front and the quote at the end, 5 in all. This works
    // for paths without a quote of their own, since an escaped one would stay in its escaped form.
    const std::string path = command.substr(4, command.size() - 5);  // sx '...'
    testing::TextLines text = testing::SplitLines(FileBytes(path));
    EXPECT_TRUE(text.whole) << path;
    EXPECT_GT(text.lines.size(), 5u) << path;
    for (const std::string& line : text.lines) EXPECT_LE(line.size(), 79u) << path;
  }
}

TEST(Download, BrokenProtocolFiles) {
  struct Case {
    std::string protocols;
    bool menu_shown;
  };
  // In the first file X has a menu line but no command, so the menu breaks off after Z with the
  // error, and the X that is typed next goes to the catalog prompt and starts nothing. In the
  // second the command is there, though without a line end, and the transfer runs.
  const Case cases[] = {
      {"Z  Zmodem\r\nsz\r\n\r\nX  Xmodem\r\n", false},  // the last record lacks its command line
      {"Z  Zmodem\r\nsz\r\n\r\nX  Xmodem\r\nsx", true},  // only the unused line is missing
  };
  for (const Case& c : cases) {
    DownloadBoard board;
    board.Write("VINTA.PRO", c.protocols);
    board.Answer("D");
    board.Answer("1");
    board.Answer("X");
    board.Run();
    const std::string& menu = board.replies()[3];
    if (c.menu_shown) {
      EXPECT_EQ(board.scenario.commands(), std::vector<std::string>{"sx '" + board.Path("DOWNLIST/USBBS.LST") + "'"});
    } else {
      EXPECT_NE(menu.find("Z  Zmodem\r\n\nError Reading VINTA.PRO - Please tell Sysop\n\r\n" +
                          kCatalogPrompt + " (L)ist, (Q)uit? "),
                std::string::npos)
          << menu;
      EXPECT_TRUE(board.scenario.commands().empty());
    }
  }
}

TEST(Download, MissingFilesAndADisabledFeature) {
  DownloadBoard no_protocols;
  no_protocols.scenario.WriteFile("VINTA.PRO", "");
  std::remove(no_protocols.Path("VINTA.PRO").c_str());
  no_protocols.Answer("D");
  no_protocols.Answer("1");
  no_protocols.Run();
  // Without any protocol file the caller goes back to the main command prompt, whereas a file that
  // breaks off in the middle leaves him at the catalog prompt.
  EXPECT_NE(no_protocols.last().find("John, Error reading VINTA.PRO - Please tell Sysop\r\n\r\n"), std::string::npos);
  EXPECT_NE(no_protocols.last().find("Enter BBSVINTA Command? "), std::string::npos);

  DownloadBoard disabled;
  std::string config = testing::NodeConfigLine(2);
  // The match begins at the digit in front of the download directory, so replacing that one
  // character switches the feature off and leaves the directory in place.
  config[config.rfind("1,\"C:\\DOWNLIST")] = '0';
  disabled.Write("VINTA1.DEF", config);
  disabled.Answer("D");
  disabled.Run();
  EXPECT_EQ(disabled.last().substr(0, 59), "\r\n\nThe [D]ownload feature is not enabled on Test Board\n\r\n(J");
}

// A program that could not be started, failed or was cancelled gave the caller no
// file: he is told so at the catalog prompt, and the log says so instead of
// "Downloaded".
TEST(Download, ATransferThatDidNotCompleteIsToldAndLoggedAsSuch) {
  // An outcome holds an error text, an exit status and whether the run was interrupted. The first
  // case has status 0, so its error text alone must count as a failure. By the shell's convention
  // 127 is a command not found, and 128 + 15 is an end by SIGTERM.
  struct Case {
    const char* name;
    platform::CommandOutcome outcome;
    bool error_line;  // the sysop's line for a program that could not be started
  } cases[] = {
      {"not started", {"cannot open /dev/ttyS1 for the program: No such device", 0, false}, true},
      {"failed (sz not installed)", {"", 127, false}, false},
      {"cancelled by the caller", {"", 128 + 15, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DownloadBoard board;
    board.scenario.OnCommand([&c](const std::string&) { return c.outcome; });
    board.Answer("D");
    board.Answer("1");
    board.Answer("Z");
    board.Answer("Q");
    board.Run();
    const std::string& after = board.replies()[4];
    std::string told = "\f\nSorry John, the transfer of USBBS.LST did not complete.\n\r\n" + kCatalogPrompt +
                       " (L)ist, (Q)uit? ";
    // The message must follow the transfer's own line directly, with a single form feed and no
    // catalog listing between them.
    EXPECT_NE(after.find("(CTRL X (Several times) to abort)\r\n" + told), std::string::npos) << after;
    EXPECT_EQ(board.scenario.line.OpenedPorts(), (std::vector<int>{1, 1})) << "the line is taken back";
    EXPECT_NE(board.last().find("Command? "), std::string::npos) << "Q at the prompt leaves the catalog";
    std::string log = board.scenario.ReadFile("VINTA.LOG");
    EXPECT_EQ(log.find("Downloaded"), std::string::npos) << log;
    EXPECT_NE(log.find(" Incomplete USBBS.LST    ("), std::string::npos) << log;
    // A program that ran and failed leaves only the "Incomplete" entry; the additional error entry
    // is for one that was not started.
    EXPECT_EQ(log.find(" Error 68 / 25540") != std::string::npos, c.error_line) << log;
  }
}

// A receiver's late frames are taken out only until the caller types: an "OO" that
// he pastes after his first key is his, as it would be at any other time.
TEST(Download, AfterTheCallersFirstKeyEverythingHeTypesIsHis) {
  DownloadBoard board;
  board.WriteSearchableList(testing::BoardRecord("609", "NJ", "The Moon BBS"));
  board.Answer("D");
  board.Answer("1");
  board.Answer("Z");
  board.Answer("Q");
  board.ChooseList();
  board.Answer("T");
  // The pauses make M, OO and N arrive as separate pieces, and the last one also brings the Enter.
  // If the OO were taken out as the rest of a transfer, the search would be for MN instead of
  // MOON.
  board.scenario.CallerTypes("M");
  board.scenario.TimePasses(0.2);
  board.scenario.CallerTypes("OO");
  board.scenario.TimePasses(0.2);
  board.Answer("N");
  board.Run();
  EXPECT_NE(board.last().find("Search for [ MOON ] in"), std::string::npos) << board.last();
}

// SIGTERM, SIGHUP or the caller's hang-up while the program had the line: the door
// does not take the line back, and ends as for a lost carrier.
TEST(Download, AnInterruptedTransferEndsAsForALostCarrier) {
  DownloadBoard board;
  // The last field marks the run as interrupted, and that decides here, not the status: a status
  // above 128 without it is merely an incomplete transfer, as in the test of those.
  board.scenario.OnCommand([](const std::string&) { return platform::CommandOutcome{"", 128 + 1, true}; });
  board.Answer("D");
  board.Answer("1");
  // AnswerLast, because the session ends with this answer and no further prompt comes.
  board.AnswerLast("Z");
  board.Run();
  EXPECT_EQ(board.scenario.line.OpenedPorts(), (std::vector<int>{1}));
  std::string log = board.scenario.ReadFile("VINTA.LOG");
  EXPECT_NE(log.find(" Dropped Carrier "), std::string::npos) << log;
  // Neither "Downloaded" nor "Incomplete" is logged for the file; the dropped carrier stands for
  // the whole event.
  EXPECT_EQ(log.find("USBBS.LST"), std::string::npos) << log;
}

TEST(Download, APortThatCannotBeOpenedAgainEndsTheSession) {
  DownloadBoard board;
  // Opening is made to fail only once the program runs. Set any earlier, the failure would hit the
  // first opening of the port, and the session would not get as far as a transfer.
  board.scenario.OnCommand([&](const std::string&) {
    board.scenario.line.FailOpens("gone");
    return platform::CommandOutcome{};
  });
  board.Answer("D");
  board.Answer("1");
  board.AnswerLast("Z");
  board.Run();
  // With no line to the caller the error can be seen only on the local screen, so that is where it
  // is looked for.
  EXPECT_NE(board.scenario.Screen().Text().find("Error opening COM1"), std::string::npos);
}

TEST(Download, ALockedLogOnlyLosesTheLine) {
  DownloadBoard board;
  // Declared outside the callback because the lock has to last for the whole session and the
  // descriptor is closed at the end of the test.
  platform::OpenResult held{};
  board.scenario.Then([&] {
    held = board.door().equipment.files.Open("VINTA.LOG", platform::Access::kAppend, platform::Share::kDenyAll);
  });
  board.Answer("D");
  board.Answer("1");
  board.Answer("Z");
  board.Run();
  // Had the lock not been obtained, the empty log further down would prove nothing about a locked
  // one.
  ASSERT_TRUE(held.ok());
  EXPECT_EQ(board.scenario.commands().size(), 1u) << "the transfer started all the same";
  EXPECT_EQ(board.scenario.ReadFile("VINTA.LOG"), "");
  board.door().equipment.files.Close(held.descriptor);
}

}  // namespace
}  // namespace vinta::features
