/*
 * Records lines in a log kept in a temporary board directory and compares the two places a line
 * goes: the callback standing for the system log, which gets the bare text, and the file, which
 * gets it after a time stamp.
 */
#include "platform/diagnostic_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "support/temp_dir.h"

namespace vinta::platform {
namespace {

TEST(DiagnosticLogTest, EachLineGoesToTheSystemLogAndIsAppendedWithItsTime) {
  testing::TempDir board;
  std::vector<std::string> logged;
  DiagnosticLog log(board.Path("VINTA.ERR"), [&logged](const std::string& line) { logged.push_back(line); }, {});
  EXPECT_EQ(log.Record("node 1: first", ""), "");
  // The literal is split after \x9b because a hex escape would otherwise take in the 2 as well.
  // ESC, BEL and 0x9b each become one "?".
  EXPECT_EQ(log.Record("node 2: MALLORY \x1b]2;x\x07 is \x9b" "2J", "203.0.113.9:4242"), "");
  const std::vector<std::string> expected = {"node 1: first", "node 2: MALLORY ?]2;x? is ?2J (caller 203.0.113.9:4242)"};
  EXPECT_EQ(logged, expected);
  const std::string kept = board.Read("VINTA.ERR");
  // "YYYY-MM-DD HH:MM:SS " before each line.
  const std::size_t second = kept.find('\n') + 1;
  ASSERT_NE(second, 0u);
  // The stamp is 20 characters and the newline one more: the first text is 13 long, so second is
  // 34 and 34 - 21 = 13.
  EXPECT_EQ(kept.substr(20, second - 21), expected[0]);
  EXPECT_EQ(kept.substr(second + 20), expected[1] + "\n");
  for (std::size_t at : {std::size_t{0}, second}) EXPECT_EQ(kept.substr(at + 4, 1) + kept.substr(at + 13, 1), "-:");
  struct stat found {};
  ASSERT_EQ(stat(board.Path("VINTA.ERR").c_str(), &found), 0);
  EXPECT_EQ(found.st_mode & 0777, 0640u);
}

TEST(DiagnosticLogTest, AFileThatCannotTakeTheLineSaysWhyAndTheSystemLogStillHasIt) {
  testing::TempDir board;
  board.MakeDirectory("VINTA.ERR");
  std::vector<std::string> logged;
  DiagnosticLog log(board.Path("VINTA.ERR"), [&logged](const std::string& line) { logged.push_back(line); }, {});
  EXPECT_EQ(log.Record("node 1: lost", ""), board.Path("VINTA.ERR") + ": Is a directory");
  EXPECT_EQ(logged, std::vector<std::string>{"node 1: lost"});
}

}  // namespace
}  // namespace vinta::platform
