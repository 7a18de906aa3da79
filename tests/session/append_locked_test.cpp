// Appends to the shared files on a disk that fills up: what went in of a failed
// write is taken out again, so no half line or record is left for the next
// writer to join, and the failure is reported as a full disk.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "session/event_log.h"
#include "session/jump.h"
#include "session/sysop_report.h"
#include "session/text_file.h"
#include "support/board_files.h"
#include "support/door_scenario.h"

namespace vinta::session {
namespace {

constexpr Site kSite = Site::kListingAppend;

// The failure that an append throws; error 0 when it threw none.
Failure AppendFailure(platform::FileSystem& files, const std::string& name, const std::string& bytes,
                      const std::string& opening = "") {
  try {
    AppendLocked(files, name, bytes, kSite, opening);
  } catch (const Failure& failure) {
    return failure;
  }
  return Failure{0, kSite};
}

TEST(AppendLocked, AWriteThatFillsTheDiskLeavesTheFileAsItWas) {
  struct Case {
    std::string before;
    std::string opening;  // put in front when the file is empty
    std::size_t room;     // bytes the disk takes before it is full
  };
  const Case cases[] = {
      {"first\r\n", "", 0},
      {"first\r\n", "", 5},
      {"", "RULE\r\n", 3},   // inside the opening
      {"", "RULE\r\n", 9},   // inside the record after it
  };
  for (const Case& c : cases) {
    testing::BoardFiles board;
    board.dir.Write("BBSLIST.USR", c.before);
    board.files.FillDiskAfter("C:\\BBSLIST.USR", c.room);
    const Failure failure = AppendFailure(board.files, "C:\\BBSLIST.USR", "a whole record\r\n", c.opening);
    EXPECT_EQ(failure.ErrorNumber, error::kDiskFull) << c.room;
    EXPECT_EQ(failure.SiteNumber, kSite) << c.room;
    EXPECT_EQ(failure.FileName, "C:\\BBSLIST.USR") << c.room;
    EXPECT_EQ(board.dir.Read("BBSLIST.USR"), c.before) << c.room;
    board.files.Mend();
    EXPECT_EQ(AppendFailure(board.files, "C:\\BBSLIST.USR", "next\r\n", c.opening).ErrorNumber, 0);
    EXPECT_EQ(board.dir.Read("BBSLIST.USR"), (c.before.empty() ? c.opening : c.before) + "next\r\n") << c.room;
  }
}

TEST(AppendLocked, TheLogKeepsWholeLinesOnAFullDisk) {
  testing::DoorScenario scenario;
  Door& door = scenario.Prepare();
  door.session.CallerFirstName = "John";
  door.session.CallerLastName = "Smith";
  LogEvent(EventLogOf(door), " Added BBS# 201-555-1212", Site::kListingLog);
  const std::string first = scenario.ReadFile("VINTA.LOG");
  scenario.files().FillDiskAfter("VINTA.LOG", 40);
  try {
    LogEvent(EventLogOf(door), " Added BBS# 609-555-1212", Site::kListingLog);
    ADD_FAILURE() << "the line was reported as written";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.ErrorNumber, error::kDiskFull);
    EXPECT_EQ(failure.SiteNumber, Site::kListingLog);
    EXPECT_EQ(LostWriteTrouble(door.equipment.files, failure).front(),
              "cannot write VINTA.LOG (" + scenario.Path("VINTA.LOG") +
                  ": No space left on device): the disk is full (error 61)");
  }
  EXPECT_EQ(scenario.ReadFile("VINTA.LOG"), first);
}

// A tmpfs of two pages, mounted for the test: a real disk that fills up.
class SmallDisk {
 public:
  explicit SmallDisk(const testing::TempDir& dir) : path_(dir.MakeDirectory("disk")) {
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=8k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount(path_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST(AppendLocked, ARealFullDiskLeavesTheFileAsItWas) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  testing::BoardFiles board;
  SmallDisk disk(board.dir);
  if (!disk.mounted()) GTEST_SKIP() << "this system does not let the test mount a tmpfs";
  // One page for the filler, one for the database, whose last 100 bytes are free.
  board.dir.Write("disk/FILLER", std::string(4096, 'f'));
  const std::string before(3996, 'r');
  board.dir.Write("disk/BBSLIST.USR", before);
  const Failure failure = AppendFailure(board.files, "C:\\DISK\\BBSLIST.USR", std::string(300, 'n'));
  EXPECT_EQ(failure.ErrorNumber, error::kDiskFull);
  EXPECT_EQ(failure.Reason, std::strerror(ENOSPC)) << "the system's words";
  EXPECT_EQ(board.dir.Read("disk/BBSLIST.USR"), before);
  std::remove(board.dir.Path("disk/FILLER").c_str());
  EXPECT_EQ(AppendFailure(board.files, "C:\\DISK\\BBSLIST.USR", std::string(300, 'n')).ErrorNumber, 0);
  EXPECT_EQ(board.dir.Read("disk/BBSLIST.USR"), before + std::string(300, 'n'));
}

}  // namespace
}  // namespace vinta::session
