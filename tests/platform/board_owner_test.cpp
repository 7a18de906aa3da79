// Root in a board directory of another user works as him: the files it makes are
// his, a link or a file he could plant gets no write of root's, and a program
// runs as him. Needs root and the users vinta-sysop and vinta-intruder.
#include "platform/board_owner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/diagnostic_log.h"
#include "platform/file_refusal.h"
#include "platform/file_system.h"
#include "platform/shell_command.h"
#include "support/fake_clock.h"
#include "support/local_user.h"
#include "support/temp_dir.h"

namespace vinta::platform {
namespace {

using testing::LocalUser;

// A file's user and group; none for a file that is not there.
using Owned = std::optional<std::pair<unsigned, unsigned>>;

Owned OwnerOf(const std::string& path) {
  struct stat found {};
  if (lstat(path.c_str(), &found) != 0) return std::nullopt;
  return std::pair{found.st_uid, found.st_gid};
}

class BoardOfAnotherUser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    sysop_ = testing::FindLocalUser("vinta-sysop");
    intruder_ = testing::FindLocalUser("vinta-intruder");
    if (!sysop_ || !intruder_) GTEST_SKIP() << "needs the local users vinta-sysop and vinta-intruder";
    // What the board's user plants: a file of someone else's that everyone may
    // write, a link to a file of root's, and a link to a directory of root's.
    board_.Write("THEIRS.LST", "theirs");
    ASSERT_EQ(chown(board_.Path("THEIRS.LST").c_str(), intruder_->uid, intruder_->gid), 0);
    ASSERT_EQ(chmod(board_.Path("THEIRS.LST").c_str(), 0666), 0);
    root_only_ = outside_.Write("secret", "root's");
    ASSERT_EQ(chmod(root_only_.c_str(), 0600), 0);
    ASSERT_EQ(chmod(outside_.path().c_str(), 0755), 0);
    ASSERT_EQ(symlink(root_only_.c_str(), board_.Path("SECRET.LST").c_str()), 0);
    ASSERT_EQ(symlink(outside_.path().c_str(), board_.Path("LINKED").c_str()), 0);
    board_.Write("WORK.$$$", "work");
    ASSERT_EQ(chown(board_.Path("WORK.$$$").c_str(), sysop_->uid, sysop_->gid), 0);
    ASSERT_EQ(chown(board_.path().c_str(), sysop_->uid, sysop_->gid), 0);
    files_.emplace(clock_, [](const char*) -> const char* { return nullptr; }, board_.path());
  }
  Owned Sysop() const { return std::pair{sysop_->uid, sysop_->gid}; }

  std::optional<LocalUser> sysop_;
  std::optional<LocalUser> intruder_;
  testing::TempDir board_;
  testing::TempDir outside_;
  std::string root_only_;
  testing::FakeClock clock_;
  std::optional<FileSystem> files_;
};

TEST_F(BoardOfAnotherUser, WhatRootMakesThereIsTheOwners) {
  OpenResult log = files_->Open("VINTA.LOG", Access::kAppend, Share::kDenyAll);
  ASSERT_TRUE(log.ok()) << log.system_error.message();
  EXPECT_EQ(files_->Close(log.descriptor), 0);
  EXPECT_EQ(OwnerOf(board_.Path("VINTA.LOG")), Sysop());
  EXPECT_EQ(files_->Replace("WORK.$$$", "NET.LST"), 0);
  EXPECT_EQ(board_.Read("NET.LST"), "work");

  DiagnosticLog errors(board_.Path("VINTA.ERR"), [](const std::string&) {}, files_->owner());
  EXPECT_EQ(errors.Record("node 1: told", ""), "");
  EXPECT_EQ(OwnerOf(board_.Path("VINTA.ERR")), Sysop());

  const std::string told = board_.Path("IDENTITY");
  const CommandOutcome run =
      RunShellCommand("printf '%s %s %s' \"$(id -ru)\" \"$(id -rg)\" \"$(id -G)\" >" + told, "", files_->owner());
  EXPECT_TRUE(run.succeeded()) << run.problem;
  const std::string gid = std::to_string(sysop_->gid);
  EXPECT_EQ(board_.Read("IDENTITY"), std::to_string(sysop_->uid) + " " + gid + " " + gid);
}

TEST_F(BoardOfAnotherUser, NoWriteOfRootsReachesAFileThatIsNotTheOwners) {
  struct Case {
    const char* name;
    Access access;
    std::error_code reason;
  };
  const std::error_code denied(EACCES, std::system_category());
  const Case cases[] = {
      {"THEIRS.LST", Access::kWrite, NotTheBoardOwners()},
      {"THEIRS.LST", Access::kReadWrite, NotTheBoardOwners()},
      {"THEIRS.LST", Access::kAppend, NotTheBoardOwners()},
      {"THEIRS.LST", Access::kCreate, NotTheBoardOwners()},
      {"SECRET.LST", Access::kReadWrite, denied},
      {"SECRET.LST", Access::kAppend, denied},
      {"SECRET.LST", Access::kCreate, denied},
      {"LINKED\\NEW.LST", Access::kCreateNew, denied},
      {"LINKED\\NEW.LST", Access::kAppend, denied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" access ") + std::to_string(static_cast<int>(c.access)));
    const OpenResult opened = files_->Open(c.name, c.access, Share::kDenyAll);
    if (opened.ok()) files_->Close(opened.descriptor);
    EXPECT_EQ(opened.dos_error, dos::kAccessDenied);
    EXPECT_EQ(opened.system_error, c.reason) << opened.system_error.message();
  }
  EXPECT_EQ(files_->Replace("WORK.$$$", "LINKED\\NET.LST"), dos::kAccessDenied);
  EXPECT_EQ(board_.Read("THEIRS.LST"), "theirs");
  EXPECT_EQ(board_.Read("SECRET.LST"), "root's");
  EXPECT_EQ(OwnerOf(outside_.Path("NEW.LST")), std::nullopt) << "nothing was made through the link";
  EXPECT_EQ(OwnerOf(outside_.Path("NET.LST")), std::nullopt);
  // Reading them is no write: the other user's file is read as before.
  const OpenResult read = files_->Open("THEIRS.LST", Access::kRead, Share::kDenyNone);
  EXPECT_TRUE(read.ok());
  if (read.ok()) files_->Close(read.descriptor);
}

}  // namespace
}  // namespace vinta::platform
