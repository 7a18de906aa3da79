/*
 * Runs the DOS-style file layer against a temporary board directory and checks the DOS error codes
 * it answers with as well as what is left on disk. The fixture seeds a ten-byte file and an empty
 * directory, and its open helper closes what it opened, so a table of opens runs without
 * descriptors or locks piling up. Cases of one table share the directory, which is why a case that
 * changes it stands last.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <string>

#include "support/board_files.h"

namespace vinta::platform {
namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  FileSystemTest() {
    board_.Write("list/BOARD.DAT", "0123456789");
    board_.MakeDirectory("down");
  }
  // The DOS error of an open, 0 when it succeeded (the file is closed again).
  int OpenError(const std::string& name, Access access, Share share = Share::kDenyNone) {
    const OpenResult opened = files_.Open(name, access, share);
    if (opened.ok()) {
      // A failed close is reported here without changing the result, which speaks of the open
      // alone.
      EXPECT_EQ(files_.Close(opened.descriptor), 0);
    }
    return opened.ok() ? 0 : opened.dos_error;
  }
  testing::BoardFiles fixture_;
  const testing::TempDir& board_ = fixture_.dir;
  FileSystem& files_ = fixture_.files;
};

TEST_F(FileSystemTest, OpenReportsDosErrors) {
  struct Case {
    const char* name;
    Access access;
    int expected;
  };
  // A missing last part is "file not found", a missing or non-directory part before it "path not
  // found". A directory is "access denied" for reading and writing, but "file exists" when a new
  // file is asked for. The lower-case spelling must also hit BOARD.DAT, or a second file differing
  // only in case would appear beside it.
  const Case cases[] = {
      {"C:\\LIST\\BOARD.DAT", Access::kRead, 0},
      {"C:\\LIST\\MISSING.DAT", Access::kRead, dos::kFileNotFound},
      {"C:\\LIST\\MISSING.DAT", Access::kWrite, dos::kFileNotFound},
      {"C:\\NODIR\\BOARD.DAT", Access::kRead, dos::kPathNotFound},
      {"C:\\NODIR\\NEW.LOG", Access::kAppend, dos::kPathNotFound},
      {"C:\\LIST\\BOARD.DAT\\X", Access::kRead, dos::kPathNotFound},
      {"C:\\LIST", Access::kRead, dos::kAccessDenied},
      {"C:\\LIST\\", Access::kRead, dos::kAccessDenied},
      {"C:\\LIST", Access::kWrite, dos::kAccessDenied},
      {"Q:\\LIST\\BOARD.DAT", Access::kRead, dos::kPathNotFound},
      {"", Access::kRead, dos::kFileNotFound},
      // A new file only: what is there is never opened, let alone emptied.
      {"C:\\LIST\\BOARD.DAT", Access::kCreateNew, dos::kFileExists},
      {"C:\\list\\board.dat", Access::kCreateNew, dos::kFileExists},
      {"C:\\LIST", Access::kCreateNew, dos::kFileExists},
      {"C:\\LIST\\NEW.DAT", Access::kCreateNew, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenError(c.name, c.access), c.expected) << c.name;
  EXPECT_EQ(board_.Read("list/BOARD.DAT"), "0123456789");
}

TEST_F(FileSystemTest, UnreadableFileIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  chmod(board_.Path("list/BOARD.DAT").c_str(), 0);
  EXPECT_EQ(OpenError("C:\\LIST\\BOARD.DAT", Access::kRead), dos::kAccessDenied);
}

// The DOS code cannot hold why; the result keeps the system's words beside it,
// and none where the refusal is the file layer's own rule.
TEST_F(FileSystemTest, AFailedOpenKeepsTheSystemsReason) {
  ASSERT_EQ(mkfifo(board_.Path("list/PIPE.DAT").c_str(), 0666), 0);
  // Held with deny-all for the whole table, so that the deny-write read below fails on the lock.
  // The kCreateNew case on the same file must still say that the file exists.
  const OpenResult held = files_.Open("C:\\LIST\\BOARD.DAT", Access::kRead, Share::kDenyAll);
  ASSERT_TRUE(held.ok());
  // With no retries the lock conflict is reported at once.
  files_.SetShareRetry(0, 0);
  const struct {
    const char* name;
    Access access;
    Share share;
    std::string reason;
  } cases[] = {
      {"C:\\LIST\\MISSING.DAT", Access::kRead, Share::kDenyNone, "No such file or directory"},
      {"C:\\NODIR\\NEW.LOG", Access::kAppend, Share::kDenyAll, "No such file or directory"},
      {"C:\\LIST\\BOARD.DAT\\X", Access::kRead, Share::kDenyNone, "Not a directory"},
      {"C:\\LIST", Access::kRead, Share::kDenyNone, "Is a directory"},
      {"C:\\LIST", Access::kAppend, Share::kDenyAll, "Is a directory"},
      {"C:\\LIST\\PIPE.DAT", Access::kRead, Share::kDenyNone, "not a regular file"},
      {"C:\\LIST\\BOARD.DAT", Access::kCreateNew, Share::kDenyAll, "File exists"},
      {"C:\\LIST\\BOARD.DAT", Access::kRead, Share::kDenyWrite, ""},  // the lock held above
      {"Q:\\LIST\\BOARD.DAT", Access::kRead, Share::kDenyNone, ""},   // a drive not mapped
  };
  for (const auto& c : cases) {
    const OpenResult opened = files_.Open(c.name, c.access, c.share);
    ASSERT_FALSE(opened.ok()) << c.name;
    // An empty error_code still has a message of its own, so it is turned into "" before the
    // comparison.
    EXPECT_EQ(opened.system_error ? opened.system_error.message() : "", c.reason) << c.name;
  }
  files_.Close(held.descriptor);
  char byte;
  // Nothing may open a file between the close and this read, or the descriptor number could be in
  // use again.
  EXPECT_EQ(files_.Read(held.descriptor, &byte, 1).system_error.message(), "Bad file descriptor");
}

TEST_F(FileSystemTest, OnlyARegularFileOpensAndNoOpenWaits) {
  ASSERT_EQ(mkfifo(board_.Path("list/PIPE.DAT").c_str(), 0666), 0);
  // The link leads to a character device, so the kind of file that counts is that of the link's
  // target.
  std::filesystem::create_symlink("/dev/zero", board_.Path("list/DEVICE.DAT"));
  for (const char* name : {"C:\\LIST\\PIPE.DAT", "C:\\LIST\\DEVICE.DAT"}) {
    for (Access access : {Access::kRead, Access::kWrite, Access::kReadWrite, Access::kAppend, Access::kCreate}) {
      for (Share share : {Share::kDenyNone, Share::kDenyWrite, Share::kDenyAll}) {
        // A plain open of a FIFO for reading or writing alone blocks until the other end is
        // opened. Running it on another thread lets the test report such a wait instead of hanging
        // in it.
        auto opening = std::async(std::launch::async, [&] { return OpenError(name, access, share); });
        if (opening.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
          // Let the stuck open go by giving the FIFO both of its ends.
          const int peer = open(board_.Path("list/PIPE.DAT").c_str(), O_RDWR | O_NONBLOCK);
          // The peer stays open until the stuck open has returned. Leaving the loop body without
          // freeing it would hang too, since the destructor of a future from std::async waits for
          // its thread.
          opening.wait();
          close(peer);
          ADD_FAILURE() << name << " " << static_cast<int>(access) << ": the open waited for a peer";
          continue;
        }
        EXPECT_EQ(opening.get(), dos::kAccessDenied) << name << " " << static_cast<int>(access);
      }
    }
  }
  // Access::kCreate was among the modes tried, and it must not have put a regular file in the
  // pipe's place.
  EXPECT_TRUE(std::filesystem::is_fifo(board_.Path("list/PIPE.DAT")));
}

TEST_F(FileSystemTest, AFileUnderAnotherProgramsLeaseIsLockedAndNotWaitedFor) {
  // A file server keeps an oplock as a lease; breaking it signals the holder.
  struct sigaction ignore = {}, previous = {};
  // SIGIO ends a process by default, and here the lease holder is the test itself.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGIO, &ignore, &previous);
  const int holder = open(board_.Path("list/BOARD.DAT").c_str(), O_RDONLY);
  // A read lease conflicts with an open for writing, which is why the open below appends. Without
  // O_NONBLOCK the kernel would hold that open back until the lease is given up or its break time
  // runs out.
  const bool leased = fcntl(holder, F_SETLEASE, F_RDLCK) == 0;
  // The result is only kept here and checked at the end, after the lease, the descriptor and the
  // signal handler have been put back, so a skip leaves nothing behind.
  const int error = leased ? OpenError("C:\\LIST\\BOARD.DAT", Access::kAppend, Share::kDenyAll) : 0;
  if (leased) fcntl(holder, F_SETLEASE, F_UNLCK);
  close(holder);
  sigaction(SIGIO, &previous, nullptr);
  if (!leased) GTEST_SKIP() << "this file system takes no leases";
  EXPECT_EQ(error, dos::kSharingViolation);
}

TEST_F(FileSystemTest, AppendCreatesAndAddsCreateReplaces) {
  // The first pass creates the log and the second has to add after its line.
  for (const char* line : {"first\r\n", "second\r\n"}) {
    const OpenResult log = files_.Open("C:\\VINTA.LOG", Access::kAppend, Share::kDenyAll);
    ASSERT_TRUE(log.ok()) << log.dos_error;
    EXPECT_TRUE(files_.Write(log.descriptor, line).ok());
    EXPECT_EQ(files_.Close(log.descriptor), 0);
  }
  EXPECT_EQ(board_.Read("VINTA.LOG"), "first\r\nsecond\r\n");
  const OpenResult reader = files_.Open("C:\\VINTA.LOG", Access::kRead, Share::kDenyNone);
  // Writing through a descriptor opened for reading is reported as an invalid handle, not as
  // access denied.
  EXPECT_EQ(files_.Write(reader.descriptor, "x").dos_error, dos::kInvalidHandle);
  files_.Close(reader.descriptor);

  // The lower-case name must find VINTA.LOG and empty it, not make a second file.
  const OpenResult config = files_.Open("C:\\vinta.log", Access::kCreate, Share::kDenyAll);
  ASSERT_TRUE(config.ok());
  EXPECT_TRUE(files_.Write(config.descriptor, "new").ok());
  files_.Close(config.descriptor);
  EXPECT_EQ(board_.Read("VINTA.LOG"), "new");
}

TEST_F(FileSystemTest, ReadFillsTheCountUntilTheEnd) {
  const OpenResult list = files_.Open("C:\\LIST\\BOARD.DAT", Access::kRead, Share::kDenyWrite);
  ASSERT_TRUE(list.ok());
  // Ten bytes through a buffer of 8 come as 8, then 2, then 0. The short read carries no error, so
  // a caller sees the end by the count alone.
  char buffer[8];
  ReadResult read = files_.Read(list.descriptor, buffer, 8);
  EXPECT_EQ(read.bytes, 8u);
  EXPECT_EQ(std::string(buffer, 8), "01234567");
  read = files_.Read(list.descriptor, buffer, 8);
  EXPECT_EQ(read.bytes, 2u);
  EXPECT_EQ(read.dos_error, 0);
  EXPECT_EQ(files_.Read(list.descriptor, buffer, 8).bytes, 0u);
  files_.Close(list.descriptor);
  EXPECT_EQ(files_.Read(list.descriptor, buffer, 8).dos_error, dos::kInvalidHandle);
  EXPECT_EQ(files_.Close(list.descriptor), dos::kInvalidHandle);
}

TEST_F(FileSystemTest, RenameNeverReplacesAndStaysOnItsDrive) {
  board_.Write("list/OTHER.DAT", "other");
  board_.MakeDirectory("d");
  fixture_.environment.Set("VINTA_DRIVE_D", board_.Path("d"));
  struct Case {
    const char* from;
    const char* to;
    int expected;
  };
  // The one rename that succeeds is last because the others need BOARD.DAT in its place. D: is a
  // directory below C:'s, on the same file system, so "not same device" here follows from the
  // drives and not from the kernel. An unmapped drive is "path not found" instead.
  const Case cases[] = {
      {"C:\\LIST\\BOARD.DAT", "C:\\LIST\\other.dat", dos::kAccessDenied},
      {"C:\\LIST\\GONE.DAT", "C:\\LIST\\NEW.DAT", dos::kFileNotFound},
      {"C:\\NODIR\\BOARD.DAT", "C:\\LIST\\NEW.DAT", dos::kPathNotFound},
      {"C:\\LIST\\BOARD.DAT", "C:\\NODIR\\NEW.DAT", dos::kPathNotFound},
      {"C:\\LIST\\BOARD.DAT", "D:\\BOARD.DAT", dos::kNotSameDevice},
      {"C:\\LIST\\BOARD.DAT", "Q:\\BOARD.DAT", dos::kPathNotFound},
      {"C:\\LIST\\BOARD.DAT", "C:\\DOWN\\BOARD.OLD", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.Rename(c.from, c.to), c.expected) << c.to;
  EXPECT_EQ(board_.Read("list/OTHER.DAT"), "other");
  EXPECT_FALSE(std::filesystem::exists(board_.Path("list/BOARD.DAT")));
  EXPECT_EQ(board_.Read("down/BOARD.OLD"), "0123456789");
}

TEST_F(FileSystemTest, RenameOntoAnotherDeviceIsNotSameDevice) {
  struct stat here;
  struct stat shm;
  // The kernel refuses a rename only across file systems, so equal device numbers would leave
  // nothing to test.
  if (stat(board_.path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 ||
      here.st_dev == shm.st_dev) {
    GTEST_SKIP() << "needs /dev/shm on another file system";
  }
  const std::string target = "/dev/shm/vinta-rename-" + std::to_string(getpid());
  EXPECT_EQ(files_.Rename("C:\\LIST\\BOARD.DAT", target), dos::kNotSameDevice);
  EXPECT_EQ(board_.Read("list/BOARD.DAT"), "0123456789");
  // Clears up should the rename have gone through after all; removing a file that is not there is
  // no error.
  std::filesystem::remove(target);
}

TEST_F(FileSystemTest, ListDirectoryGivesNamesSizesAndKinds) {
  board_.Write("list/sub/x", "");
  std::map<std::string, std::pair<std::int64_t, bool>> seen;
  EXPECT_EQ(files_.ListDirectory("c:\\list\\", [&](const DirectoryEntry& entry) {
    seen[std::string(entry.name)] = {entry.size, entry.is_directory};
    EXPECT_NE(entry.is_directory, entry.is_regular);
  }),
            0);
  // A name that was not listed would be inserted by operator[] as size 0 and no directory, so both
  // checks fail for a missing entry.
  EXPECT_EQ(seen["BOARD.DAT"], std::make_pair(std::int64_t{10}, false));
  EXPECT_TRUE(seen["sub"].second);
  EXPECT_EQ(files_.ListDirectory("C:\\NODIR", [](const DirectoryEntry&) {}), dos::kPathNotFound);
}

}  // namespace
}  // namespace vinta::platform
