// Root at work in a board directory that belongs to the board's user (--probe from
// cron, --convert, a door), where that user has put links in the place of the
// door's files: to files of root's outside the board, which keep every byte, and
// to a directory of root's, which gets no file. Each refused write is told with
// the file and why. Needs root and the user vinta-sysop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/local_user.h"
#include "support/numbered_drop_files.h"
#include "support/program_run.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

constexpr char kPrompt[] = "Enter BBSVINTA Command? ";

class RootInAnotherUsersBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to work in another user's board";
    sysop_ = testing::FindLocalUser("vinta-sysop");
    if (!sysop_) GTEST_SKIP() << "needs the local user vinta-sysop";
    // Root's directory lets everyone through, so that only its files' own modes and
    // owner keep them.
    ASSERT_EQ(chmod(roots_.path().c_str(), 0755), 0);
    ASSERT_EQ(chown(board_.path().c_str(), sysop_->uid, sysop_->gid), 0);
  }
  // A file of root's with that mode, and the board's name for it a link to it.
  std::string PlantLinkToRootsFile(const std::string& name, const std::string& bytes, mode_t mode) {
    const std::string target = roots_.Write(name + ".root", bytes);
    EXPECT_EQ(chmod(target.c_str(), mode), 0);
    EXPECT_EQ(symlink(target.c_str(), board_.Path(name).c_str()), 0);
    return target;
  }
  testing::ProgramRun Run(const std::string& arguments) {
    return testing::FinishProgram(testing::StartProgram(VINTA_BINARY, board_.path(), arguments), board_.path());
  }

  std::optional<testing::LocalUser> sysop_;
  testing::TempDir board_;
  testing::TempDir roots_;
};

// The probe's marks would land in root's file at every 79th byte. A list that the
// board's user may read is written anew as his own, in the link's place.
TEST_F(RootInAnotherUsersBoard, TheProbeWritesNoMarkThroughALinkedList) {
  testing::TcpListener answering;
  std::string record(79, ' ');
  record.replace(0, 2, "Up");
  const std::string address = "127.0.0.1:" + std::to_string(answering.port());
  record.replace(20, address.size(), address);
  record.back() = '?';
  std::string marked = record;
  marked.back() = ' ';  // this host is out of the probe's reach
  struct Case {
    mode_t mode;
    int code;
    const char* err;  // after "bbsvinta: cannot read <list>": a file the board's user cannot read is not read either
  };
  for (const Case& c : {Case{0600, 1, ": Permission denied\n"}, Case{0644, 0, nullptr}}) {
    SCOPED_TRACE(c.mode);
    std::filesystem::remove(board_.Path("NET.LST"));
    std::filesystem::remove(board_.Path("NET.SEN"));
    PlantLinkToRootsFile("NET.LST", record + record, c.mode);
    const testing::ProgramRun run = Run("--probe NET.LST --timeout 2");
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_EQ(roots_.Read("NET.LST.root"), record + record);
    if (c.err != nullptr) {
      EXPECT_EQ(run.err, "bbsvinta: cannot read " + board_.Path("NET.LST") + c.err);
      EXPECT_FALSE(std::filesystem::exists(board_.Path("NET.SEN")));
      continue;
    }
    struct stat list {};
    ASSERT_EQ(lstat(board_.Path("NET.LST").c_str(), &list), 0);
    EXPECT_TRUE(S_ISREG(list.st_mode)) << "the link is still there";
    EXPECT_EQ(list.st_uid, sysop_->uid);
    EXPECT_EQ(board_.Read("NET.LST"), marked + marked);
  }
}

// The conversion's work files would be made in root's directory and become the
// list and its details there, with its legend beside them.
TEST_F(RootInAnotherUsersBoard, TheConversionWritesNothingIntoALinkedDirectory) {
  std::filesystem::copy_file(std::string(VINTA_SOURCE_DIR) + "/tests/fixtures/syncterm.lst",
                             board_.Path("syncterm.lst"));
  ASSERT_EQ(symlink(roots_.path().c_str(), board_.Path("LINKED").c_str()), 0);
  const testing::ProgramRun run = Run("--convert syncterm.lst LINKED/NET.LST");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("LINKED/NET.LST"), std::string::npos) << "the list's lock, taken before anything is written: "
                                                               << run.err;
  EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::is_empty(roots_.path()));
}

// Root's door hangs up on its caller and would append the carrier line, with the
// caller's name from the board user's drop file, to root's file.
TEST_F(RootInAnotherUsersBoard, TheDoorAppendsNoLogLineThroughALinkedLog) {
  board_.Write("VINTA1.DEF", testing::NodeConfigLine(6));
  board_.Write("BOARD/DOOR.SYS", testing::DoorSysFile({}, 52, "\r\n"));
  board_.Write("VINTA.MEN", "The menu\r\n");
  PlantLinkToRootsFile("VINTA.LOG", "root's\n", 0600);
  testing::TempDir told;
  testing::PseudoTerminal caller;
  testing::DoorProcess door(
      VINTA_BINARY, {"1"}, board_.path(),
      {"VINTA_LINE=stdio", "VINTA_LOCAL=none", "VINTA_CHARSET=cp437",
       "VINTA_RUN_DIR=", "VINTA_DRIVE_C=" + board_.path()},
      testing::DoorProcess::Streams{.stdio_device = caller.device(), .stderr_file = told.Path("STDERR")});
  ASSERT_TRUE(caller.WaitFor(kPrompt, 10)) << caller.received();
  caller.HangUp();
  EXPECT_EQ(door.WaitExit(10), 0);
  EXPECT_EQ(roots_.Read("VINTA.LOG.root"), "root's\n");
  const std::string refusal =
      "node 1: cannot write VINTA.LOG (" + board_.Path("VINTA.LOG") + ": Permission denied): access denied (error 75)";
  EXPECT_NE(told.Read("STDERR").find("bbsvinta: " + refusal + "\n"), std::string::npos) << told.Read("STDERR");
  EXPECT_NE(board_.Read("VINTA.ERR").find(" " + refusal + "\n"), std::string::npos) << board_.Read("VINTA.ERR");
  struct stat error_file {};
  ASSERT_EQ(stat(board_.Path("VINTA.ERR").c_str(), &error_file), 0);
  EXPECT_EQ(error_file.st_uid, sysop_->uid) << "what root makes in the board is its owner's";
}

}  // namespace
}  // namespace vinta
