/*
 * Checks the process-wide signal flags and the descriptor that a signal makes readable, so that a
 * wait can end early. The signals are real ones that the test process sends to itself. Flags and
 * pipe outlive a single test, which is why the fixture installs the handlers and then clears both
 * before each test.
 */
#include "platform/signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/clock.h"

namespace vinta::platform {
namespace {

bool Readable(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

// Reads until nothing is left; the descriptor must be non-blocking, or the last read on an empty
// pipe would hang.
void Drain(int fd) {
  char buffer[64];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
}

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(InstallSignalHandlers(reason)) << reason;
    ClearSignalFlags();
    Drain(SignalDescriptor());
  }
  void TearDown() override { ClearSignalFlags(); }
};

TEST_F(SignalsTest, ASignalCutsTheClocksSleepShort) {
  RealClock clock;
  std::thread terminate([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), SIGTERM);
  });
  auto start = std::chrono::steady_clock::now();
  clock.Sleep(30);
  double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  terminate.join();
  EXPECT_TRUE(TerminateRequested());
  EXPECT_LT(slept, 15) << "the sleep went on after the signal";
}

TEST_F(SignalsTest, EachSignalSetsItsFlagAndWakesThePipe) {
  struct Case {
    int signal_number;
    bool hangup;
    bool terminate;
  };
  for (Case c : {Case{SIGHUP, true, false}, Case{SIGTERM, false, true}, Case{SIGWINCH, false, false}}) {
    ClearSignalFlags();
    Drain(SignalDescriptor());
    ASSERT_FALSE(Readable(SignalDescriptor()));
    // raise returns only after the handler has run, so the flags can be checked at once. SIGWINCH
    // sets neither flag but must still make the descriptor readable.
    raise(c.signal_number);
    EXPECT_EQ(HangupReceived(), c.hangup) << c.signal_number;
    EXPECT_EQ(TerminateRequested(), c.terminate) << c.signal_number;
    EXPECT_TRUE(Readable(SignalDescriptor())) << c.signal_number;
  }
  ClearSignalFlags();
  EXPECT_FALSE(HangupReceived());
  EXPECT_FALSE(TerminateRequested());
}

TEST_F(SignalsTest, InstallingTwiceKeepsThePipe) {
  int first = SignalDescriptor();
  std::string reason;
  ASSERT_TRUE(InstallSignalHandlers(reason));
  EXPECT_EQ(SignalDescriptor(), first);
}

// SIGPIPE kills a process by default; write can return EPIPE here only when the signal is ignored
// or handled.
TEST_F(SignalsTest, WritingToAClosedPipeFailsInsteadOfKilling) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  EXPECT_EQ(write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[1]);
}

}  // namespace
}  // namespace vinta::platform
