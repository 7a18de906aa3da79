// What --nodes and --watch make of a run directory whose files they did not make:
// the real program against directories and files that the test lays out by hand.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/node_lock.h"
#include "platform/node_status.h"
#include "support/door_process.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;

class RunDirectory : public ::testing::Test {
 protected:
  RunDirectory() { EXPECT_EQ(mkdir(Run().c_str(), 0700), 0); }
  std::string Run() const { return scratch.Path("run"); }
  std::string NodeFile(const std::string& name) const { return Run() + "/" + name; }
  // The program with its report on the terminal: its exit code, -1 when it hangs.
  int Command(const std::vector<std::string>& args, PseudoTerminal& terminal, const std::string& directory) {
    DoorProcess command(VINTA_BINARY, args, scratch.path(), {"VINTA_RUN_DIR=" + directory}, terminal.device());
    return command.WaitExit(10);
  }
  // A node that looks live: the test holds its lock.
  std::unique_ptr<platform::NodeLock> HeldNode(const std::string& encoded_name) {
    auto lock = std::make_unique<platform::NodeLock>(NodeFile("node-" + encoded_name + ".lock"));
    EXPECT_TRUE(lock->taken()) << lock->problem();
    return lock;
  }

  testing::TempDir scratch;
};

TEST_F(RunDirectory, ADirectoryOthersMayEnterOrThatIsNoDirectoryIsRefusedAsItIs) {
  ASSERT_EQ(symlink(Run().c_str(), scratch.Path("link").c_str()), 0);
  scratch.Write("file", "");
  ASSERT_EQ(mkdir(scratch.Path("open").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(scratch.Path("group").c_str(), 0750), 0);
  ASSERT_EQ(chmod(scratch.Path("open").c_str(), 0755), 0);
  const struct {
    std::string name;
    std::string why;
  } cases[] = {
      {"open", "other users may enter it (mode 0755)"},
      {"group", "other users may enter it (mode 0750)"},
      {"link", "not a directory"},
      {"file", "not a directory"},
  };
  for (const auto& c : cases) {
    for (const char* command : {"--nodes", "--watch"}) {
      PseudoTerminal terminal;
      EXPECT_EQ(Command({command}, terminal, scratch.Path(c.name)), 1) << c.name << " " << command;
      EXPECT_TRUE(terminal.WaitFor("bbsvinta: cannot trust the run directory " + scratch.Path(c.name) + ": " + c.why))
          << terminal.received();
    }
  }
  // Nothing is put right for the door: its modes stay as they were.
  struct stat open {};
  ASSERT_EQ(stat(scratch.Path("open").c_str(), &open), 0);
  EXPECT_EQ(open.st_mode & 0777, 0755u);
}

// A directory that root names may have been made by anybody who came first: root
// uses it only when it is the board's user's.
TEST_F(RunDirectory, RootMayUseTheNamedDirectoryOfTheBoardsOwnerAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the directory to another user";
  ASSERT_EQ(chown(Run().c_str(), 65534, 65534), 0);
  PseudoTerminal refused;
  EXPECT_EQ(Command({"--nodes"}, refused, Run()), 1);
  EXPECT_TRUE(refused.WaitFor("bbsvinta: cannot trust the run directory " + Run() +
                              ": belongs to another user (uid 65534), neither root nor the owner of the board"
                              " directory " + scratch.path() + " (uid 0)."))
      << refused.received();
  ASSERT_EQ(chown(scratch.path().c_str(), 65534, 65534), 0);
  PseudoTerminal accepted;
  EXPECT_EQ(Command({"--nodes"}, accepted, Run()), 0);
  EXPECT_TRUE(accepted.WaitFor("No node is running (" + Run() + ")."));
}

// A FIFO waits for its far end when opened for reading; a link to /dev/zero never
// ends; neither may hold the sysop's commands.
TEST_F(RunDirectory, NoPlantedFileHoldsTheCommands) {
  ASSERT_EQ(mkfifo(NodeFile("node-1.lock").c_str(), 0600), 0);
  auto second = HeldNode("2");
  ASSERT_EQ(mkfifo(NodeFile("node-2.sock").c_str(), 0600), 0);
  PseudoTerminal list;
  EXPECT_EQ(Command({"--nodes"}, list, Run()), 0);
  EXPECT_TRUE(list.WaitFor("2     (starting)"));
  EXPECT_EQ(list.received().find("\n1 "), std::string::npos) << list.received();
  PseudoTerminal fifo_lock;
  EXPECT_EQ(Command({"--watch", "1"}, fifo_lock, Run()), 1);
  EXPECT_TRUE(fifo_lock.WaitFor("bbsvinta: node 1 is not running"));
  PseudoTerminal fifo_socket;
  EXPECT_EQ(Command({"--watch", "2"}, fifo_socket, Run()), 1);
  EXPECT_TRUE(fifo_socket.WaitFor("bbsvinta: node 2 is not running: " + NodeFile("node-2.sock") + ": not a socket"));
}

TEST_F(RunDirectory, StatusFilesThatCannotBeANodesShowAsUnreadableAndNoTextCarriesControls) {
  auto zero = HeldNode("1");
  ASSERT_EQ(symlink("/dev/zero", NodeFile("node-1.status").c_str()), 0);
  auto huge = HeldNode("2");
  scratch.Write("run/node-2.status", "caller=" + std::string(100 * 1024, 'A') + "\n");
  auto hostile = HeldNode("3");
  platform::NodeStatus status;
  status.caller = "MALLORY \x1b]2;owned\x07\x1b[2J\x1b" "c\x9b" "2J";
  status.line = "stdio\r";
  status.started = "14:02";
  status.where = "menu\x1b[31m";
  ASSERT_EQ(platform::WriteStatusFile(NodeFile("node-3.status"), status), "");
  // A node's name comes from its file name, which any byte may be encoded in.
  auto named = HeldNode("%1B%5D2%3Bx%07");
  PseudoTerminal terminal;
  EXPECT_EQ(Command({"--nodes"}, terminal, Run()), 0);
  ASSERT_TRUE(terminal.WaitFor("?]2;x?(starting)\n")) << terminal.received();
  const std::string& listing = terminal.received();
  EXPECT_NE(listing.find("1     (unreadable: " + NodeFile("node-1.status") + ": a symbolic link)"), std::string::npos)
      << listing;
  EXPECT_NE(listing.find("2     (unreadable: " + NodeFile("node-2.status") + ": larger than"), std::string::npos)
      << listing;
  EXPECT_NE(listing.find("3     MALLORY ?]2;owned??[2J?c?2Jstdio?"), std::string::npos) << listing;
  EXPECT_NE(listing.find("  menu?[31m\n"), std::string::npos) << listing;
  for (char byte : {'\x1b', '\x07', '\x9b', '\r'}) EXPECT_EQ(listing.find(byte), std::string::npos) << listing;
}

}  // namespace
}  // namespace vinta
