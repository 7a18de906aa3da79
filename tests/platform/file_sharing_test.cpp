// The DOS sharing modes as locks: who may open a file that someone holds open.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/board_files.h"

namespace vinta::platform {
namespace {

constexpr const char* kLog = "C:\\VINTA.LOG";

// A file held open by a child process until this object goes away, the way
// another node of the board holds it.
class HeldByAnotherProcess {
 public:
  HeldByAnotherProcess(const FileSystem& files, Access access, Share share) {
    int ready[2];
    int release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(release[1]);  // or the child would keep its own release pipe open
      const OpenResult held = files.Open(kLog, access, share);
      const char answer = held.ok() ? 'y' : 'n';
      char ignored;
      if (write(ready[1], &answer, 1) != 1 || read(release[0], &ignored, 1) < 0) _exit(2);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char answer = 'n';
    holding_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
  }
  ~HeldByAnotherProcess() {
    if (child_ <= 0) return;
    close(release_);  // the child's read ends, and it exits
    waitpid(child_, nullptr, 0);
  }
  bool holding() const { return holding_; }

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

class FileSharing : public ::testing::Test {
 protected:
  FileSharing() { fixture_.dir.Write("VINTA.LOG", "earlier lines\r\n"); }
  // The DOS error of an open by this node, 0 when it succeeded (closed again).
  int OpenError(Access access, Share share) {
    const OpenResult opened = files_.Open(kLog, access, share);
    if (opened.ok()) files_.Close(opened.descriptor);
    return opened.ok() ? 0 : opened.dos_error;
  }
  testing::BoardFiles fixture_;
  FileSystem& files_ = fixture_.files;
};

struct SharingCase {
  Access held_access;
  Share held_share;
  Access access;
  Share share;
  int expected;
};

const SharingCase kSharingCases[] = {
    // Readers of a list (read, deny write) share it.
    {Access::kRead, Share::kDenyWrite, Access::kRead, Share::kDenyWrite, 0},
    // A log appender (deny all) keeps out other appenders and deny-write readers ...
    {Access::kAppend, Share::kDenyAll, Access::kAppend, Share::kDenyAll, dos::kSharingViolation},
    {Access::kAppend, Share::kDenyAll, Access::kRead, Share::kDenyWrite, dos::kSharingViolation},
    {Access::kRead, Share::kDenyWrite, Access::kAppend, Share::kDenyAll, dos::kSharingViolation},
    {Access::kAppend, Share::kDenyAll, Access::kWrite, Share::kDenyWrite, dos::kSharingViolation},
    {Access::kRead, Share::kDenyRead, Access::kRead, Share::kDenyWrite, dos::kSharingViolation},
    // ... but a test for the file's existence (deny none) never fails on a lock.
    {Access::kAppend, Share::kDenyAll, Access::kRead, Share::kDenyNone, 0},
    {Access::kAppend, Share::kDenyAll, Access::kRead, Share::kCompatibility, 0},
    {Access::kRead, Share::kDenyNone, Access::kAppend, Share::kDenyAll, 0},
};

TEST_F(FileSharing, ModesBetweenTwoNodesOfOneProcess) {
  files_.SetShareRetry(0, 0);
  for (const SharingCase& c : kSharingCases) {
    const OpenResult held = files_.Open(kLog, c.held_access, c.held_share);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(OpenError(c.access, c.share), c.expected)
        << static_cast<int>(c.held_share) << " then " << static_cast<int>(c.share);
    files_.Close(held.descriptor);
    EXPECT_EQ(OpenError(c.access, c.share), 0) << "the lock goes with the close";
  }
}

TEST_F(FileSharing, ModesBetweenTwoProcesses) {
  files_.SetShareRetry(0, 0);
  for (const SharingCase& c : kSharingCases) {
    HeldByAnotherProcess other(files_, c.held_access, c.held_share);
    ASSERT_TRUE(other.holding());
    EXPECT_EQ(OpenError(c.access, c.share), c.expected)
        << static_cast<int>(c.held_share) << " then " << static_cast<int>(c.share);
  }
  EXPECT_EQ(OpenError(Access::kAppend, Share::kDenyAll), 0) << "every child has let go";
}

TEST_F(FileSharing, ConflictIsRetriedBeforeItIsReported) {
  const OpenResult held = files_.Open(kLog, Access::kAppend, Share::kDenyAll);
  ASSERT_TRUE(held.ok());
  files_.SetShareRetry(8, 3);
  const double before = fixture_.clock.SecondsSinceMidnight();
  EXPECT_EQ(OpenError(Access::kAppend, Share::kDenyAll), dos::kSharingViolation);
  EXPECT_NEAR(fixture_.clock.SecondsSinceMidnight() - before,
              8 * 3 * FileSystem::kRetryDelayUnitSeconds, 1e-6);
  files_.Close(held.descriptor);
}

// A clock whose sleeps let the other node close the file after a few of them.
class ReleasingClock final : public Clock {
 public:
  std::function<void()> on_third_sleep;
  int sleeps = 0;
  double SecondsSinceMidnight() override { return 0; }
  std::string DateText() override { return "06-15-2026"; }
  std::string TimeText() override { return "00:00:00"; }
  void Sleep(double) override {
    if (++sleeps == 3 && on_third_sleep) on_third_sleep();
  }
};

// A clock that keeps how long each sleep was.
class PacedClock final : public Clock {
 public:
  std::vector<double> sleeps;
  double SecondsSinceMidnight() override { return 0; }
  std::string DateText() override { return "06-15-2026"; }
  std::string TimeText() override { return "00:00:00"; }
  void Sleep(double seconds) override { sleeps.push_back(seconds); }
};

TEST_F(FileSharing, ARefusedLockIsAskedForAgainSoonWithinTheWholeDelay) {
  PacedClock clock;
  FileSystem files(clock, fixture_.environment.Lookup(), fixture_.dir.path());
  const OpenResult held = files.Open(kLog, Access::kAppend, Share::kDenyAll);
  ASSERT_TRUE(held.ok());
  files.SetShareRetry(8, 3);
  EXPECT_EQ(files.Open(kLog, Access::kAppend, Share::kDenyAll).dos_error, dos::kSharingViolation);
  ASSERT_FALSE(clock.sleeps.empty());
  EXPECT_LE(clock.sleeps.front(), FileSystem::kFirstLockLookSeconds);
  EXPECT_LE(*std::max_element(clock.sleeps.begin(), clock.sleeps.end()), FileSystem::kLongestLockLookSeconds);
  EXPECT_NEAR(std::accumulate(clock.sleeps.begin(), clock.sleeps.end(), 0.0),
              8 * 3 * FileSystem::kRetryDelayUnitSeconds, 1e-9);
  files.Close(held.descriptor);
}

TEST_F(FileSharing, RetrySucceedsOnceTheOtherNodeLetsGo) {
  ReleasingClock clock;
  FileSystem files(clock, fixture_.environment.Lookup(), fixture_.dir.path());
  const OpenResult held = files.Open(kLog, Access::kAppend, Share::kDenyAll);
  ASSERT_TRUE(held.ok());
  clock.on_third_sleep = [&] { files.Close(held.descriptor); };
  files.SetShareRetry(8, 1);
  const OpenResult appender = files.Open(kLog, Access::kAppend, Share::kDenyAll);
  EXPECT_TRUE(appender.ok());
  EXPECT_EQ(clock.sleeps, 3);
  if (appender.ok()) files.Close(appender.descriptor);
}

TEST_F(FileSharing, CreateThatLosesTheLockLeavesTheFileAlone) {
  const OpenResult held = files_.Open(kLog, Access::kRead, Share::kDenyWrite);
  ASSERT_TRUE(held.ok());
  files_.SetShareRetry(0, 0);
  EXPECT_EQ(OpenError(Access::kCreate, Share::kDenyAll), dos::kSharingViolation);
  EXPECT_EQ(fixture_.dir.Read("VINTA.LOG"), "earlier lines\r\n");
  files_.Close(held.descriptor);
}

}  // namespace
}  // namespace vinta::platform
