/*
 * Plays whole calls against the add-a-listing feature and compares the door's output, the stored
 * database and the log with exact text. A test first writes its files and queues the caller's
 * answers, then Run plays the script, and only after that do the replies hold anything to check.
 * Replies 0 and 1 come before the first queued answer, so the answer queued as number n, counted
 * from 0, is met by reply n + 2. The indexes in the tests rest on that count, and an answer added
 * to a script shifts those after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "search/list_scenario.h"

namespace vinta::features {
namespace {

using search::CountOf;
using search::ListScenario;

const std::string kRule(78, '-');
const std::string kListPrompt = "\nSelect list(#),";
const std::string kDatabasePrompt = "\n(R)eview this BBS database, (A)dd to this BBS database, (Q)uit? ";
const std::string kMenu = "\n(A)dd a BBS to list, (R)eview list, (K)eys, (C)hoose a list, (Q)uit? ";
const std::string kTooLong = "  Input is too long\r\n";

// The answers of a whole entry: phone, name, city, speed, unit, size, fee, mail,
// voice, PC-Pursuit, StarLink, weekends, comment. The questions that an answer
// skips are left out of a case's list.
const std::vector<std::string> kNightOwl = {"201-555-1212", "The Night Owl", "Newark, NJ", "C", "M", "120",
                                            "Y", "Y", "N", "Y", "Open all night"};

// Cuts as well as pads: a text longer than the width loses its end.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Built from kRule and Padded when the program starts, so it must stay below kRule, which is
// initialized first only because it is defined first. The last 80 bytes are the closing hyphen
// line, 78 hyphens and a CRLF.
const std::string kNightOwlRecord =
    "  Phone: 201-555-1212" + std::string(8, ' ') + "City,St: " + Padded("Newark, NJ", 18) + " Modem: 2400 Baud   \r\n" +
    "   Name: " + Padded("The Night Owl", 20) + "   Size: 120 Megs" + std::string(11, ' ') + " Keys: $ P  W\r\n" +
    "Comment: " + Padded("Open all night", 68) + "\r\n" + kRule + "\r\n";

// A board with two user databases in the add-listing directory C:\LIST\.
struct ListingBoard : ListScenario {
  // The catalog mixes a quoted lower-case file name with a bare one, and its second title holds a
  // comma. LIST/BBSLIST.USR is left out on purpose of the setup, so a first save has to create it
  // with its opening hyphen line; tests that need it beforehand write it themselves.
  ListingBoard() {
    Write("VINTA.USR", "\"bbslist.usr\",\"Boards our callers run\"\r\nOTHER.USR, \"Another, with a comma\"\r\n");
    Write("LIST/OTHER.USR", kRule + "\r\n");
  }
  // Chooses the first database and starts an entry with the introduction.
  void StartEntry() {
    // These three answers are met by replies 2 to 4, so reply 4 holds the introduction with the
    // phone question and reply 5 answers the phone number.
    Answer("A");
    Answer("1");
    Answer("A");
  }
  void AnswerAll(const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) Answer(answer);
  }
  std::string Database() { return scenario.ReadFile("LIST/BBSLIST.USR"); }
};

TEST(Listing, TheEntryIsStoredByteForByteBetweenHyphenLinesAndLogged) {
  ListingBoard board;
  board.StartEntry();
  board.AnswerAll(kNightOwl);
  board.Answer("");   // saved
  board.Answer("A");  // another, from the database menu
  board.AnswerAll(kNightOwl);
  board.Answer("S");
  board.Answer("Q");
  board.Run();
  // The opening hyphen line is written once. Each record brings its own closing line, which also
  // serves as the upper border of the next record.
  EXPECT_EQ(board.Database(), kRule + "\r\n" + kNightOwlRecord + kNightOwlRecord);
  // Taking 80 bytes off the record removes its closing hyphen line, which is then put back with
  // the extra line feed that precedes the save question.
  const std::string summary = "\r\n\n" + kRule + "\r\n" + kNightOwlRecord.substr(0, kNightOwlRecord.size() - 80) +
                              kRule + "\r\n\n[S]ave, (D)iscard this entry? ";
  // Replies 5 to 15 belong to the eleven answers of the entry, so 15 is the summary after the
  // comment and 16 follows the empty answer, which counts as the bracketed [S]ave.
  EXPECT_EQ(board.replies()[15], summary);
  EXPECT_EQ(board.replies()[16], "\r\n" + kMenu);

  std::string log = board.scenario.ReadFile("VINTA.LOG");
  // Two lines of 77 characters, each with its CRLF.
  ASSERT_EQ(log.size(), 2 * 79u);
  EXPECT_EQ(log.substr(32, 24), " Added BBS# 201-555-1212");
  EXPECT_EQ(log.substr(56, 14), " (06-15-2026) ");
}

TEST(Listing, TheIntroductionAndTheGuides) {
  ListingBoard board;
  board.StartEntry();
  board.AnswerAll({"201-555-1212", "Owl", "", "D", "", "G", ""});
  board.Run();
  const auto& replies = board.replies();
  EXPECT_NE(replies[4].find("\f\nYou will be asked several questions about the BBS which you are entering.\r\n"
                            "If you don't know"),
            std::string::npos);
  // The tail is 3 bytes of line ends, 60 of question, a CRLF and 30 blanks, 95 in all. The blanks
  // put the cursor under the first X of the pattern.
  EXPECT_EQ(replies[4].substr(replies[4].size() - 95),
            "\r\n\nWhat is the BBS Phone Number? XXX-XXX-XXXX  [RETURN] to quit\r\n" + std::string(30, ' '));
  // The hyphens show how much fits, here 20 characters, and the blanks bring the cursor under the
  // first of them: the question takes 22 columns and the bracket one, which makes 23.
  EXPECT_EQ(replies[5], "\r\nWhat is the BBS name? [--------------------]\r\n" + std::string(23, ' '));
  EXPECT_EQ(replies[6], "\r\nWhat is the City, St? [------------------]\r\n" + std::string(23, ' '));
  EXPECT_EQ(replies[7], "\r\n\n(A)300  (B)1200  (C)2400 (D)9600\r\nMaximum baud rate (ABCD)? ");
  // The brand is asked for only because the speed was D; with the other speeds the disk space
  // question comes next.
  EXPECT_EQ(replies[8], "\r\nWhat brand modem? [-------] (Hayes, USR-HST, etc.)\r\n" + std::string(19, ' '));
  EXPECT_EQ(replies[9], "\r\nDisk space measured in (M)egs or (G)igs (M/g)? ");
  EXPECT_EQ(replies[10], "\r\n\nNumber of  Gigs? [---]\r\n" + std::string(18, ' '));
  EXPECT_EQ(replies[11], "\r\nDoes this BBS require a fee for access (y/N)? ");
}

TEST(Listing, AnswersAndTheRecordFieldsTheyGive) {
  struct Case {
    std::vector<std::string> answers;
    std::string line1_end;  // from " Modem: "
    std::string line2_end;  // from "Size: "
    std::string line3;
  };
  const std::string no = "N";
  // The answers must match the questions that are really asked, or the S sent after them would
  // land in a question. The first case has 14 because D brings the brand question; the last has 13
  // because A does not. A default comment is stored as a bare "None", while a typed one is padded
  // to 68 characters.
  const Case cases[] = {
      {{"201-555-1212", "Owl", "", "D", "", "", "", "", "", "", "", "", "", ""},
       " Modem: 9600 Unknown", "Size: N/A Megs" + std::string(11, ' ') + " Keys:    ", "Comment: None"},
      {{"201-555-1212", "Owl", "", "", "G", "2", "N", "Y", "", "Y", "", std::string(68, 'c')},  // mail: no voice question
       " Modem: Unkwn Baud   ", "Size: 2   Gigs" + std::string(11, ' ') + " Keys: M  S ", "Comment: " + std::string(68, 'c')},
      {{"201-555-1212", "Owl", "", "D", "USR-HST", "M", "1.2", "", "", "Y", "", "", "", "mixed Case"},
       " Modem: 9600 USR-HST", "Size: 1.2 Megs" + std::string(11, ' ') + " Keys: V   ", "Comment: " + Padded("mixed Case", 68)},
      {{"201-555-1212", "Owl", "", "A", "", "", "", "", "", "", "", "", ""},
       " Modem: 300 Baud   ", "Size: N/A Megs" + std::string(11, ' ') + " Keys:    ", "Comment: None"},
  };
  for (const Case& c : cases) {
    ListingBoard board;
    board.StartEntry();
    board.AnswerAll(c.answers);
    board.Answer("S");
    board.Run();
    std::string stored = board.Database();
    ASSERT_GT(stored.size(), 80u) << c.line1_end;
    // Skips the opening hyphen line of 80 bytes. In the line that follows, the city starts at
    // column 38 (9 for the label, 12 for the number, 8 blanks, 9 for the next label) and is 18
    // wide, so the modem part starts at 56.
    std::string line1 = stored.substr(80, stored.find("\r\n", 80) - 80);
    EXPECT_EQ(line1.substr(38, 18), "Not Available     ");
    EXPECT_EQ(line1.substr(56), c.line1_end);
    std::size_t line2_at = stored.find("   Name: ");
    std::string line2 = stored.substr(line2_at, stored.find("\r\n", line2_at) - line2_at);
    EXPECT_EQ(line2.substr(0, 29), "   Name: Owl" + std::string(17, ' '));
    EXPECT_EQ(line2.substr(32), c.line2_end) << c.line1_end;
    // Searching for the comment together with both of its neighbouring line ends and the hyphen
    // line proves that nothing trails it.
    EXPECT_NE(stored.find("\r\n" + c.line3 + "\r\n" + kRule + "\r\n"), std::string::npos) << c.line1_end;
  }
}

TEST(Listing, MailRegistrationSkipsVoiceValidationAndAFeeSkipsBoth) {
  ListingBoard mail;
  mail.StartEntry();
  // The script stops in the middle of the entry on purpose: the last reply is then the question
  // that follows the mail answer, which shows that voice validation was left out.
  mail.AnswerAll({"201-555-1212", "Owl", "", "", "", "", "N", "Y"});
  mail.Run();
  EXPECT_EQ(mail.last(), "\r\n\nIs this BBS available via PC-Pursuit (y/N)? ");

  ListingBoard fee;
  fee.StartEntry();
  fee.AnswerAll({"201-555-1212", "Owl", "", "", "", "", "Y"});
  fee.Run();
  EXPECT_EQ(fee.last(), "\r\n\nIs this BBS available via PC-Pursuit (y/N)? ");
}

TEST(Listing, RefusedAnswersAskAgain) {
  ListingBoard board;
  board.StartEntry();
  // One character short is a format error and brings only the hint and a fresh cursor; one
  // character too many is a length error and repeats the whole question. The two refusals take
  // replies 5 and 6, which moves the later questions down by two.
  board.AnswerAll({"201-555-121", "201-555-12123", "201-555-1212"});
  board.AnswerAll({"Owl", "", "", "", ""});
  board.AnswerAll({"MAYBE", "", "", "", "", "", "", std::string(69, 'c')});
  board.Run();
  const auto& replies = board.replies();
  EXPECT_EQ(replies[5], "\r\nInvalid # --- Use this format XXX-XXX-XXXX\r\n" + std::string(30, ' '));
  EXPECT_EQ(replies[6], "\r\n" + kTooLong + "\nWhat is the BBS Phone Number? XXX-XXX-XXXX  [RETURN] to quit\r\n" +
                            std::string(30, ' '));
  EXPECT_EQ(replies[13], "\r\nDoes this BBS require a fee for access (y/N)? ") << "MAYBE: the question again";
  // The comment may have 68 characters, so 69 is the shortest answer that is refused.
  EXPECT_EQ(replies[20], "\r\n" + kTooLong + "\nComment? [" + std::string(68, '-') + "]\r\n" + std::string(10, ' '));
}

TEST(Listing, LongAnswersEverywhereAreRefusedAndTheEntryStillComesOut) {
  const std::string flood(500, 'x');
  ListingBoard board;
  board.StartEntry();
  for (const std::string& answer : kNightOwl) {
    board.Answer(flood);
    board.Answer(answer);
  }
  board.Answer("S");
  board.Run();
  EXPECT_EQ(board.Database(), kRule + "\r\n" + kNightOwlRecord);
  std::string all;
  for (const std::string& reply : board.replies()) all += reply;
  // The yes/no questions ask again without the message; the others give it.
  EXPECT_EQ(CountOf(all, "Input is too long"), 7);
}

TEST(Listing, EmptyPhoneOrNameDropsTheEntry) {
  ListingBoard no_phone;
  no_phone.StartEntry();
  no_phone.Answer("");
  no_phone.Run();
  EXPECT_EQ(no_phone.last().substr(0, 3), "\r\n\f") << "the catalog afresh";
  EXPECT_NE(no_phone.last().find("    1) Boards our callers run"), std::string::npos);

  ListingBoard no_name;
  no_name.StartEntry();
  no_name.AnswerAll({"201-555-1212", ""});
  no_name.Run();
  // Without a name the caller stays in the chosen database, whereas an empty phone number leads
  // back to the catalog.
  EXPECT_EQ(no_name.last(), "\r\n" + kDatabasePrompt);
  EXPECT_EQ(no_name.Database(), "");
}

// Each answer at the list prompt, and what the door sends back: all of it, or a
// part that it holds.
TEST(Listing, TheListPromptAnswers) {
  const std::string prompt = kListPrompt + " (L)ist, (Q)uit? ";
  // The steps form one call, so their order matters: the second A is refused because no list has
  // been chosen yet, and the 1 after it makes the choice. The numbers 100 and 40000 are past the
  // two lists, and 40000 would not fit a signed 16-bit integer either.
  const struct {
    const char* answer;
    std::string reply;
    bool whole;
  } steps[] = {
      {"A", "    2) Another, with a comma", false},
      {"100", "\r\n" + prompt, true},
      {"40000", "\r\n" + prompt, true},
      {"K",
       "\r\n    $ = Fee Required   -- M = Mail Registration -- V = Voice Validation\r\n"
       "    P = PC-Pursuitable -- S = StarLinkable      -- W = Weekends & Nights\r\n" + prompt,
       true},
      {"A", "\r\n\nPlease choose a list by its number first.\n\r\n" + prompt, true},
      {"1", "\r\n" + kDatabasePrompt, true},
      {"Q", "Enter BBSVINTA Command? ", false},
  };
  ListingBoard board;
  for (const auto& step : steps) board.Answer(step.answer);
  board.AnswerLast("Q");
  board.Run();
  constexpr std::size_t kFirstReply = 2;  // after the start and the expert mode's X
  ASSERT_EQ(board.replies().size(), kFirstReply + std::size(steps));
  for (std::size_t n = 0; n < std::size(steps); ++n) {
    const std::string& reply = board.replies()[kFirstReply + n];
    if (steps[n].whole) {
      EXPECT_EQ(reply, steps[n].reply) << "answer " << n << ": " << steps[n].answer;
    } else {
      EXPECT_NE(reply.find(steps[n].reply), std::string::npos) << "answer " << n << ": " << steps[n].answer;
    }
  }
  // The choice outlives the feature, and the name is held in upper case although the catalog
  // spells it in lower case.
  EXPECT_EQ(board.door().session.listing.DatabaseName, "BBSLIST.USR");
}

TEST(Listing, TheReviewPausesByItsOwnCount) {
  ListingBoard board;
  std::string database;
  for (int n = 1; n <= 70; ++n) database += "line " + std::to_string(n) + "\r\n";
  board.Write("LIST/BBSLIST.USR", database);
  board.Answer("A");
  board.Answer("1");
  board.Answer("R");
  board.Answer("K");
  board.Answer("");
  board.Answer("NS");
  board.Answer("Q");
  board.Run();
  const auto& replies = board.replies();
  const std::string pause = "More [Y]es,(N)o,(NS) - (K)eys ";
  EXPECT_EQ(replies[4].substr(0, 3), "\r\n\f");
  EXPECT_NE(replies[4].find("line 21\r\n" + pause), std::string::npos);
  EXPECT_EQ(replies[4].find("line 22"), std::string::npos);
  EXPECT_NE(replies[5].find("Weekends & Nights\r\n" + pause), std::string::npos) << "K: the legend, the same pause";
  EXPECT_EQ(replies[6].substr(0, 2 + 1 + 80), "\r\n\f" + kRule + "\r\n");
  EXPECT_NE(replies[6].find("line 22\r\n"), std::string::npos);
  EXPECT_NE(replies[6].find("line 41\r\n" + pause), std::string::npos);
  EXPECT_EQ(CountOf(replies[7], pause), 0) << "NS: no more pauses";
  EXPECT_NE(replies[7].find("line 70\r\n\n" + std::string(32, ' ') + "[ End of list ]\r\n" + kMenu), std::string::npos);
}

TEST(Listing, NoAtTheReviewPauseGoesToTheMenu) {
  ListingBoard board;
  std::string database;
  for (int n = 1; n <= 30; ++n) database += "line\r\n";
  // Thirty lines are more than the 21 of a first page, so the pause does come up.
  board.Write("LIST/BBSLIST.USR", database);
  board.AnswerAll({"A", "1", "R", "N"});
  board.Run();
  EXPECT_EQ(board.last(), "\r\n" + kMenu);
}

TEST(Listing, ALockedDatabaseIsNotSavedAndTheCallerIsTold) {
  ListingBoard board;
  board.Write("LIST/BBSLIST.USR", kRule + "\r\n");
  platform::OpenResult held{};
  // The open is queued with the answers and happens during Run, so held has no result before that.
  // A reader that denies writing is enough to keep the save out.
  board.scenario.Then([&] {
    held = board.door().equipment.files.Open("C:\\LIST\\BBSLIST.USR", platform::Access::kRead, platform::Share::kDenyWrite);
  });
  board.StartEntry();
  board.AnswerAll(kNightOwl);
  board.Answer("S");
  board.Run();
  ASSERT_TRUE(held.ok());
  EXPECT_EQ(board.last(), "\r\n\nSorry John, your listing could not be saved - please try again later.\n\r\n" + kMenu);
  EXPECT_EQ(board.Database(), kRule + "\r\n");
  // The log line follows a stored listing, so a save that stops at the database leaves the log
  // empty.
  EXPECT_EQ(board.scenario.ReadFile("VINTA.LOG"), "");
  board.door().equipment.files.Close(held.descriptor);
}

TEST(Listing, ALockedLogKeepsTheSavedListing) {
  ListingBoard board;
  platform::OpenResult held{};
  board.scenario.Then([&] {
    held = board.door().equipment.files.Open("VINTA.LOG", platform::Access::kAppend, platform::Share::kDenyAll);
  });
  board.StartEntry();
  board.AnswerAll(kNightOwl);
  board.Answer("S");
  board.Run();
  ASSERT_TRUE(held.ok());
  // By the time the log line fails the listing is already in the database, so the caller gets the
  // plain menu; an apology would invite a second copy.
  EXPECT_EQ(board.last(), "\r\n" + kMenu);
  EXPECT_EQ(board.Database(), kRule + "\r\n" + kNightOwlRecord);
  board.door().equipment.files.Close(held.descriptor);
  EXPECT_EQ(board.scenario.ReadFile("VINTA.LOG"), "");
}

TEST(Listing, AFullDiskLeavesNoHalfRecordForTheNextListingToJoin) {
  ListingBoard board;
  board.Write("LIST/BBSLIST.USR", kRule + "\r\n");
  // The disk fills partway through the new record, which is 309 bytes long and goes in after the
  // 80 bytes already there.
  board.scenario.files().FillDiskAfter("C:\\LIST\\BBSLIST.USR", 100);
  board.StartEntry();
  board.AnswerAll(kNightOwl);
  board.Answer("S");
  // Queued between the failed save and the second entry: the database is looked at before anything
  // else is written, and the disk must work again for the retry.
  board.scenario.Then([&] {
    EXPECT_EQ(board.Database(), kRule + "\r\n") << "the part that went in is taken out again";
    board.scenario.files().Mend();
  });
  board.Answer("A");
  board.AnswerAll(kNightOwl);
  board.Answer("S");
  board.Run();
  // Thirteen answers follow the first S: the A, eleven for the entry and the second S. Its reply
  // is therefore the fourteenth from the end.
  EXPECT_EQ(board.replies()[board.replies().size() - 14],
            "\r\n\nSorry John, your listing could not be saved - please try again later.\n\r\n" + kMenu);
  EXPECT_EQ(board.Database(), kRule + "\r\n" + kNightOwlRecord);
  const std::string log = board.scenario.ReadFile("VINTA.LOG");
  EXPECT_EQ(CountOf(log, " Added BBS# 201-555-1212"), 1) << "only the stored listing is logged";
}

TEST(Listing, DiscardMissingFilesAndADisabledFeature) {
  ListingBoard discard;
  discard.StartEntry();
  discard.AnswerAll(kNightOwl);
  discard.Answer("D");
  // The discarded entry created no database, so reviewing it reports the file as missing and
  // returns to the list prompt.
  discard.Answer("R");
  discard.Run();
  EXPECT_EQ(discard.replies()[16], "\r\n" + kMenu);
  EXPECT_NE(discard.last().find("John, Missing file C:\\LIST\\BBSLIST.USR - Please tell Sysop\n"), std::string::npos);
  EXPECT_NE(discard.last().find(kListPrompt + " (L)ists, (K)eys, (A)dd, (Q)uit? "), std::string::npos);

  ListScenario no_catalog;
  no_catalog.Answer("A");
  no_catalog.Run();
  EXPECT_NE(no_catalog.last().find("John, Missing file VINTA.USR - Please tell Sysop\n"), std::string::npos);

  ListingBoard disabled;
  std::string config = testing::NodeConfigLine(2);
  // The switch for the feature is the character just before the directory in the configuration
  // line, so only that 1 becomes 0.
  config[config.rfind("1,\"C:\\LIST")] = '0';
  disabled.Write("VINTA1.DEF", config);
  disabled.Answer("A");
  disabled.Run();
  EXPECT_EQ(disabled.last().substr(0, 68), "\r\n\nThe [A]dd a listing feature is not enabled on Test Board\n\r\n(John,");
}

}  // namespace
}  // namespace vinta::features
