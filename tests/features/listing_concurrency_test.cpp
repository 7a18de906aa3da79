/*
 * Forks eight processes that store a hundred listings each in one board directory at once, then
 * reads the database and the log back to show that no record was lost, doubled or interleaved. A
 * pipe serves as the starting gate, and a child reports its failed saves through its exit code.
 * The parent reads the files only after waiting for the children, because the line counts hold
 * only once the saves are over.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "lists/listing_record.h"
#include "features/listing_save.h"
#include "session/door.h"
#include "session/jump.h"
#include "support/real_clock_door.h"
#include "support/temp_dir.h"

namespace vinta::features {
namespace {

constexpr int kNodes = 8;
// Also the highest exit code a node gives, so it must stay below 256: an exit status keeps eight
// bits, and 256 failures would read as none.
constexpr int kSavesPerNode = 100;

// One node of the board in a process of its own, on the real clock so that the
// sharing retries really wait for the other nodes. The exit code is the count of
// saves that failed.
int SaveAsNode(const std::string& board, int node) {
  testing::RealClockDoor real_door(board);
  session::Door& door = real_door.door();
  real_door.CallerAddsListings("Node", node);
  int failed = 0;
  for (int n = 0; n < kSavesPerNode; ++n) {
    const lists::ListingAnswers answers = testing::RealClockDoor::NumberedListing("Node", node, n);
    try {
      SaveListing(door, answers);
    } catch (const session::Failure&) {
      ++failed;
    }
  }
  return failed;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(ListingConcurrency, EightNodesSavingAtOnceLoseAndMixNothing) {
  testing::TempDir board;
  board.MakeDirectory("LIST");
  // Every node waits at the gate until all are there, so that they meet at the
  // creation of the database too.
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  std::vector<pid_t> nodes;
  for (int node = 0; node < kNodes; ++node) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The read below ends only when no process holds the write end any more, so a child that
      // kept its own copy would wait for itself.
      close(gate[1]);
      char opened;
      if (read(gate[0], &opened, 1) != 0) _exit(kSavesPerNode);
      _exit(SaveAsNode(board.path(), node));
    }
    nodes.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  for (pid_t pid : nodes) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saves failed: " << WEXITSTATUS(status);
  }

  std::vector<std::string> lines = Lines(board.Read("LIST/NODES.USR"));
  const std::string rule(78, '-');
  ASSERT_EQ(lines.size(), 1u + 4u * kNodes * kSavesPerNode);
  EXPECT_EQ(lines[0], rule) << "one opening hyphen line";
  std::set<std::string> phones;
  for (std::size_t at = 1; at < lines.size(); at += 4) {
    ASSERT_EQ(lines[at].substr(0, 9), "  Phone: ") << at;
    ASSERT_EQ(lines[at + 1].substr(0, 9), "   Name: ") << at;
    // Column 14 is the digit after "   Name: Node ", and the comment must carry the same node's
    // letter: node 3 goes with sixty times d. A record mixed from two nodes fails here.
    std::string node = lines[at + 1].substr(14, 1);
    ASSERT_EQ(lines[at + 2], "Comment: " + std::string(60, static_cast<char>('a' + std::stoi(node))) +
                                 std::string(8, ' '))
        << at;
    ASSERT_EQ(lines[at + 3], rule) << at;
    phones.insert(lines[at].substr(9, 12));
  }
  EXPECT_EQ(phones.size(), static_cast<std::size_t>(kNodes * kSavesPerNode)) << "every listing once";

  std::vector<std::string> log = Lines(board.Read("VINTA.LOG"));
  ASSERT_EQ(log.size(), static_cast<std::size_t>(kNodes * kSavesPerNode));
  for (const std::string& entry : log) {
    ASSERT_EQ(entry.size(), 77u) << entry;
    ASSERT_EQ(entry.substr(32, 12), " Added BBS# ") << entry;
  }
}

}  // namespace
}  // namespace vinta::features
