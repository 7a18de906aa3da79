#include "platform/shell_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/signals.h"
#include "support/child_process.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace vinta::platform {
namespace {

// A process that has gone, or is only a zombie that nobody has reaped yet.
bool Ended(int pid) {
  if (kill(pid, 0) != 0) return errno == ESRCH;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t after_name = text.rfind(')');
  return after_name != std::string::npos && text.compare(after_name + 2, 1, "Z") == 0;
}

// The program runs on a pty, as on a caller's line; it writes the pid that the test
// waits on into a file, and the test then does to the door what a board or a caller
// would.
class InterruptedProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(InstallSignalHandlers(reason)) << reason;
    ClearSignalFlags();
  }
  void TearDown() override { ClearSignalFlags(); }

  // The pid the program wrote, once it has; -1 when it never did.
  int WrittenPid() {
    for (double give_up = testing::MonotonicSeconds() + 10; testing::MonotonicSeconds() < give_up;) {
      std::ifstream file(pid_file_);
      int pid = -1;
      if (file >> pid) return pid;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

  testing::TempDir dir_;
  std::string pid_file_ = dir_.Path("pid");
};

TEST_F(InterruptedProgram, TheSignalReachesTheProgramsGroupAndWhatStaysIsKilled) {
  struct Case {
    const char* name;
    std::string program;  // writes the pid to watch to $PID_FILE
    std::function<void(testing::PseudoTerminal&)> act;
    int exit_status;
    double least_seconds;
  } cases[] = {
      {"SIGTERM", "echo $$ >\"$PID_FILE\"; exec sleep 100", [](auto&) { kill(getpid(), SIGTERM); },
       128 + SIGTERM, 0},
      {"SIGHUP", "echo $$ >\"$PID_FILE\"; exec sleep 100", [](auto&) { kill(getpid(), SIGHUP); }, 128 + SIGHUP, 0},
      {"the caller hangs up", "echo $$ >\"$PID_FILE\"; exec sleep 100", [](auto& line) { line.HangUp(); },
       128 + SIGHUP, 0},
      {"a child of the program", "sleep 100 & echo $! >\"$PID_FILE\"; wait", [](auto&) { kill(getpid(), SIGTERM); },
       128 + SIGTERM, 0},
      {"a program deaf to both", "trap '' TERM HUP; echo $$ >\"$PID_FILE\"; exec sleep 100",
       [](auto&) { kill(getpid(), SIGTERM); }, 128 + SIGKILL, kInterruptGraceSeconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSignalFlags();
    std::remove(pid_file_.c_str());
    testing::PseudoTerminal line;
    int watched = -1;
    std::thread door_is_told([&] {
      watched = WrittenPid();
      c.act(line);
    });
    double started = testing::MonotonicSeconds();
    CommandOutcome outcome = RunShellCommand("PID_FILE='" + pid_file_ + "'; " + c.program, line.device(), {});
    double took = testing::MonotonicSeconds() - started;
    door_is_told.join();
    ASSERT_GT(watched, 0);
    EXPECT_TRUE(outcome.interrupted);
    EXPECT_EQ(outcome.problem, "");
    EXPECT_EQ(outcome.exit_status, c.exit_status);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_GE(took, c.least_seconds);
    EXPECT_LT(took, kInterruptGraceSeconds + 3);
    bool ended = false;
    for (double give_up = testing::MonotonicSeconds() + 3; !ended && testing::MonotonicSeconds() < give_up;) {
      ended = Ended(watched);
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(ended) << "pid " << watched << " outlived the program";
  }
}

}  // namespace
}  // namespace vinta::platform
