/*
 * Runs the probe over a small NET.LST in a test directory and checks what it leaves behind: the
 * marks in the list, the last-answer dates in NET.SEN, the counts in NET.BBD, the printed summary
 * and the exit code. A test writes its files first, calls Probe(), then reads them back through
 * board_.dir. Names resolve from a fixed table, while connections go to loopback ports, one
 * listening and one closed. The lock NET.LCK stands between the programs that write the list, so
 * the last test runs the converter against that same lock.
 */
#include "maintenance/probe_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "lists/board_details.h"
#include "lists/board_record.h"
#include "maintenance/convert_command.h"
#include "maintenance/list_converter.h"
#include "platform/descriptor.h"
#include "support/board_files.h"
#include "support/silent_listener.h"
#include "support/socket_peer.h"

namespace vinta::maintenance {
namespace {

// The fake clock's day.
constexpr const char* kToday = "2026-06-15";
// A host whose address the record shows cut.
constexpr std::string_view kLongHost = "a-host-too-long-for-the-record.test";

// The mark is laid over the finished record; kStatusColumn counts from 1 and the string from 0,
// hence the - 1. Without a mark given, the board starts as not tried, so a '+' or '-' found after
// a probe was put there by that probe.
std::string Record(const std::string& name, const std::string& host, int port, char mark = lists::kNotTriedMark) {
  lists::InternetBoard board;
  board.name = name;
  board.host = host;
  board.port = port;
  std::string record = lists::BoardRecord(board);
  record[lists::kStatusColumn - 1] = mark;
  return record;
}

class ProbeCommandTest : public ::testing::Test {
 protected:
  // Probes NET.LST; names resolve by the test's table alone, never by a name server.
  int Probe(int lock_wait_seconds = 0) {
    // Both streams are emptied first, so a test that probes twice compares the text of its latest
    // run alone.
    out_.str("");
    problems_.str("");
    const std::map<std::string, std::vector<std::string>> names = {{"up.test", {"127.0.0.1"}},
                                                                   {std::string(kLongHost), {"127.0.0.1"}}};
    // The hook runs when the probe has read the list, since it asks for a name from it, but has
    // not yet written its marks. It runs again at each further lookup, so a rewrite has to leave
    // the same files when repeated.
    auto lookup = [this, names](const std::string& host) {
      if (rewrite_) rewrite_();
      auto found = names.find(host);
      return found == names.end() ? std::vector<std::string>{} : found->second;
    };
    return RunProbeCommand(board_.files, board_.clock, {"NET.LST", 1, lock_wait_seconds, platform::ConnectReach::kAny},
                           out_, problems_, lookup);
  }
  // Records have a fixed length, so Mark(2) reads the byte at 2 * kRecordBytes + kStatusColumn -
  // 1. If the list is too short for that record, at() throws.
  char Mark(std::size_t record) const {
    return board_.dir.Read("NET.LST").at(record * kRecordBytes + lists::kStatusColumn - 1);
  }

  testing::BoardFiles board_;
  // Another program's change of the list, made while the probe looks up a name.
  std::function<void()> rewrite_;
  // The listener has to stay open for as long as a probe runs; as a member it lives until the test
  // ends.
  testing::TcpListener answering_;
  testing::ClosedPort closed_;
  std::ostringstream out_;
  std::ostringstream problems_;
};

// Five records cover the outcomes: two answer, one name does not resolve, one port is closed, and
// one holds a phone number, which is not tried. Three of them start with an answered mark, so the
// test also shows that an old '+' does not outlive a probe that got no answer.
TEST_F(ProbeCommandTest, MarksEveryRecordAndKeepsTheDatesOfTheLastAnswers) {
  const int up = answering_.port();
  std::string not_an_address = Record("Phone board", "x", 1, lists::kAnsweredMark);
  // The phone number is 12 characters long and replaces 12, so the record keeps its length and the
  // status column stays where it was.
  not_an_address.replace(lists::kAddressColumn - 1, 12, "609-555-1212");
  board_.dir.Write("NET.LST", Record("Up", "up.test", up) + Record("Gone", "nowhere.test", up, lists::kAnsweredMark) +
                                  Record("Closed", "127.0.0.1", closed_.port(), lists::kAnsweredMark) +
                                  Record("Up too", "127.0.0.1", up) + not_an_address);
  const std::string gone = "nowhere.test:" + std::to_string(up);
  board_.dir.Write("NET.SEN", gone + " 2026-01-01\n\nup.test:" + std::to_string(up) + " 2025-12-31\n");

  ASSERT_EQ(Probe(), 0) << problems_.str();
  EXPECT_EQ(problems_.str(), "");
  EXPECT_EQ(out_.str(), "4 probed in 0.0 s: 2 answered, 1 silent, 1 unresolved; 1 not tried (no host:port)\n");
  // An unresolved name and a closed port get the same '-'. The phone board's mark is cleared to a
  // blank, not kept.
  EXPECT_EQ(std::string({Mark(0), Mark(1), Mark(2), Mark(3), Mark(4)}), "+--+ ");
  EXPECT_EQ(board_.dir.Read("NET.SEN"), gone + " 2026-01-01\nup.test:" + std::to_string(up) + " " + kToday +
                                            "\n127.0.0.1:" + std::to_string(up) + " " + kToday + "\n");
  EXPECT_EQ(board_.dir.Read("NET.LST").substr(kRecordBytes, lists::kStatusColumn - 1),
            Record("Gone", "nowhere.test", up).substr(0, lists::kStatusColumn - 1))
      << "nothing but the status column changes";
}

// The details beside the list count each board's tries and answers; a board
// whose address the record shows cut is tried at its whole one there.
TEST_F(ProbeCommandTest, KeepsTheTriesAndAnswersInTheDetailsAndTriesTheirWholeAddresses) {
  // Tries go up with each probe, answers only with a success: the long-named board moves from 4
  // tries and 1 answer to 5 and 2, the closed one from 0 and 0 to 1 and 0.
  const int up = answering_.port();
  lists::BoardDetails cut;
  cut.name = "Long";
  cut.telnet = std::string(kLongHost) + ":" + std::to_string(up);
  cut.tries = 4;
  cut.answers = 1;
  cut.answered = "2026-01-01";
  lists::BoardDetails closed;
  closed.name = "Closed";
  closed.telnet = "127.0.0.1:" + std::to_string(closed_.port());
  closed.answered = "2026-02-02";
  lists::InternetBoard long_board;
  long_board.name = "Long";
  long_board.host = kLongHost;
  long_board.port = up;
  board_.dir.Write("NET.LST", lists::BoardRecord(long_board) + Record("Closed", "127.0.0.1", closed_.port()));
  // The details lines stand in the same order as the list's records, which is how the checks below
  // pair them by index.
  board_.dir.Write("NET.BBD", lists::DetailsHeader() + lists::DetailsLine(cut) + lists::DetailsLine(closed));

  ASSERT_EQ(Probe(), 0) << problems_.str();
  EXPECT_EQ(out_.str(), "2 probed in 0.0 s: 1 answered, 1 silent, 0 unresolved\n");
  EXPECT_EQ(std::string({Mark(0), Mark(1)}), "+-");
  const lists::DetailsText details = lists::ReadDetails(board_.dir.Read("NET.BBD"));
  ASSERT_EQ(details.boards.size(), 2u) << details.damage;
  EXPECT_EQ((std::vector<std::int64_t>{details.boards[0].tries, details.boards[0].answers}),
            (std::vector<std::int64_t>{5, 2}));
  EXPECT_EQ(details.boards[0].answered, kToday);
  EXPECT_EQ((std::vector<std::int64_t>{details.boards[1].tries, details.boards[1].answers}),
            (std::vector<std::int64_t>{1, 0}));
  EXPECT_EQ(details.boards[1].answered, "2026-02-02") << "a silent board keeps the day it last answered";
  EXPECT_EQ(board_.dir.Read("NET.SEN"), std::string(kLongHost) + ":" + std::to_string(up) + " " + kToday + "\n");

  // Details of another list's boards are left as they are, and the sysop is told.
  const std::string other = lists::DetailsHeader() + lists::DetailsLine(cut);
  // One details line against two records cannot be paired, so the file has to come back byte for
  // byte. The probe still returns 0, as the mismatch is a notice and not a failure.
  board_.dir.Write("NET.BBD", other);
  ASSERT_EQ(Probe(), 0) << problems_.str();
  EXPECT_EQ(problems_.str(), "bbsvinta: NET.BBD: holds 1 boards for the list's 2; the details are not updated\n");
  EXPECT_EQ(board_.dir.Read("NET.BBD"), other);
  EXPECT_EQ(out_.str(), "1 probed in 0.0 s: 0 answered, 1 silent, 0 unresolved; 1 not tried (no host:port)\n")
      << "without its whole address, a cut one is never tried";
}

// A board's silence begins at its first unanswered try since it last answered,
// lasts over the next ones, and ends when it answers.
TEST_F(ProbeCommandTest, KeepsTheDayEachBoardsSilenceBegan) {
  // The three cases share one probe. An empty silent_since means that no silence is running: the
  // first board gets today's date, the second keeps 2026-03-03 although it is silent again, and
  // the third is emptied by its answer.
  struct Case {
    const char* name;
    int port;
    const char* silent_before;
    const char* silent_after;
  } cases[] = {
      {"falls silent", closed_.port(), "", kToday},
      {"stays silent", closed_.port(), "2026-03-03", "2026-03-03"},
      {"answers again", answering_.port(), "2026-03-03", ""},
  };
  std::string list;
  std::string details = lists::DetailsHeader();
  // List and details grow in the same loop so that case, record and details line share one index.
  for (const Case& c : cases) {
    lists::BoardDetails board;
    board.name = c.name;
    board.telnet = "127.0.0.1:" + std::to_string(c.port);
    board.answered = "2026-01-01";
    board.silent_since = c.silent_before;
    details += lists::DetailsLine(board);
    list += Record(c.name, "127.0.0.1", c.port);
  }
  board_.dir.Write("NET.LST", list);
  board_.dir.Write("NET.BBD", details);

  ASSERT_EQ(Probe(), 0) << problems_.str();
  const lists::DetailsText read = lists::ReadDetails(board_.dir.Read("NET.BBD"));
  ASSERT_EQ(read.boards.size(), std::size(cases)) << read.damage;
  for (std::size_t at = 0; at < std::size(cases); ++at) {
    SCOPED_TRACE(cases[at].name);
    EXPECT_EQ(read.boards[at].silent_since, cases[at].silent_after);
  }
}

// A door keeps reading the list it opened, whole and as it was; only another
// writer of the list, by the list's lock, makes the probe wait.
TEST_F(ProbeCommandTest, TheDoorsReadingTheListAreNeverWaitedForAnotherWriterIs) {
  // With a wait of 0 the probe must finish although the door holds the list open and denies
  // writing.
  const std::string list = Record("Up", "127.0.0.1", answering_.port());
  board_.dir.Write("NET.LST", list);
  platform::Descriptor door(
      board_.files.Open("NET.LST", platform::Access::kRead, platform::Share::kDenyWrite).descriptor);
  ASSERT_TRUE(door.valid());
  ASSERT_EQ(Probe(0), 0) << problems_.str();
  EXPECT_EQ(Mark(0), lists::kAnsweredMark);
  // The door's descriptor still gives the old bytes while Mark(0) above, read by name, is already
  // the new one. That works only if the probe puts a new file under the name; writing into the
  // open file would change the list under the door.
  std::string read(list.size(), '\0');
  ASSERT_EQ(board_.files.Read(door.get(), read.data(), read.size()).bytes, list.size());
  EXPECT_EQ(read, list) << "the door's open list changed under it";

  board_.dir.Write("NET.LST", list);
  {
    // Holding NET.LCK with kDenyAll plays the other writer. The block's end closes it, which the
    // later probe needs to get past the lock.
    platform::Descriptor writer(
        board_.files.Open("NET.LCK", platform::Access::kAppend, platform::Share::kDenyAll).descriptor);
    ASSERT_TRUE(writer.valid());
    EXPECT_EQ(Probe(1), 1);
  }
  EXPECT_EQ(problems_.str(),
            "bbsvinta: NET.LST: still being written by another program after waiting 1 s for its "
            "lock NET.LCK; nothing written\n");
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(board_.dir.Read("NET.LST"), list);

  // The disk is full from the first byte of NET.SEN.$$$. The list was written back unmarked above,
  // so the '+' checked below proves that the marks are saved before the dates, and that a failure
  // there returns 1 without undoing them.
  board_.files.FillDiskAfter("NET.SEN.$$$", 0);
  EXPECT_EQ(Probe(), 1);
  EXPECT_NE(problems_.str().find("; the list's marks are written, the dates of the answers are not"), std::string::npos)
      << problems_.str();
  EXPECT_EQ(Mark(0), lists::kAnsweredMark);
}

// While the probe is out on the network, another program rewrites the list: a
// status byte alone (an earlier probe's mark), a renamed board, one added.
TEST_F(ProbeCommandTest, ARecordChangedMeanwhileKeepsItsBytesAndIsNotCounted) {
  const int up = answering_.port();
  const std::string first = Record("Up", "up.test", up);
  const std::string renamed = Record("Renamed", "127.0.0.1", closed_.port());
  const std::string third = Record("Up too", "127.0.0.1", up);
  board_.dir.Write("NET.LST", first + Record("Closed", "127.0.0.1", closed_.port()) + third);
  // A difference in the status byte alone does not count as a changed record: the silent mark
  // written meanwhile is replaced by this probe's '+'.
  std::string first_marked = first;
  first_marked[lists::kStatusColumn - 1] = lists::kSilentMark;
  const std::string added = Record("Added", "127.0.0.1", up, lists::kAnsweredMark);
  // The rewritten list has four records where the probe read three. Of those three, the renamed
  // one is left out of the counts, hence 2 probed and 0 silent although its old address was a
  // closed port.
  rewrite_ = [&] { board_.dir.Write("NET.LST", first_marked + renamed + third + added); };

  ASSERT_EQ(Probe(), 0) << problems_.str();
  EXPECT_EQ(out_.str(),
            "2 probed in 0.0 s: 2 answered, 0 silent, 0 unresolved; 1 changed meanwhile by another "
            "program, left as they were\n");
  const std::string list = board_.dir.Read("NET.LST");
  EXPECT_EQ(std::string({Mark(0), Mark(2)}), "++");
  EXPECT_EQ(list.substr(kRecordBytes, kRecordBytes), renamed);
  // Taking everything from the fourth record to the end of the file also shows that nothing
  // follows the added board.
  EXPECT_EQ(list.substr(3 * kRecordBytes), added);
}

// The converter is run twice with the same arguments and no waiting time. While the lock is held
// it returns 1 and the old list survives; once the lock is free it returns 0 and the one board of
// the CSV makes a list of exactly one record.
TEST_F(ProbeCommandTest, AConversionWaitsForTheListsLockAndOtherwiseLeavesTheListAsItWas) {
  board_.dir.Write("NET.LST", "older list");
  board_.dir.Write("BOARDS.CSV", "name,address\nA,a.org\n");
  std::ostringstream out;
  std::ostringstream problems;
  {
    platform::Descriptor probe(
        board_.files.Open("NET.LCK", platform::Access::kAppend, platform::Share::kDenyAll).descriptor);
    ASSERT_TRUE(probe.valid());
    EXPECT_EQ(RunConvertCommand(board_.files, board_.clock, {"BOARDS.CSV", "NET.LST", 0}, out, problems), 1);
  }
  EXPECT_EQ(problems.str(),
            "bbsvinta: Error creating NET.LST (its lock NET.LCK is held by another program); nothing written\n");
  EXPECT_EQ(board_.dir.Read("NET.LST"), "older list");
  EXPECT_EQ(RunConvertCommand(board_.files, board_.clock, {"BOARDS.CSV", "NET.LST", 0}, out, problems), 0)
      << problems.str();
  EXPECT_EQ(board_.dir.Read("NET.LST").size(), kRecordBytes);
}

}  // namespace
}  // namespace vinta::maintenance
