/*
 * Checks that PollInputWait returns early when the line, the keyboard or the signal descriptor can
 * be read or the screen can be written, and otherwise stays for the time it was given. Pipes take
 * the place of real descriptors: a byte put in readies an end, and closing the writer hangs it up.
 * How long a wait took is the evidence in most tests, while two of them look at LastFindings after
 * the wait. The signal test works with the handlers of the whole process and clears their flags
 * when it is done.
 */
#include "platform/input_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "platform/signals.h"

namespace vinta::platform {
namespace {

// The tests use generous waits: a wait that returns long before its time proves that it
// was woken; one that should not be woken is given a short time.
constexpr double kLongWait = 20.0;

// Measured on the steady clock, so a change of the system time cannot make a wait look shorter or
// longer.
double SecondsTaken(InputWait& wait, double max_seconds) {
  auto start = std::chrono::steady_clock::now();
  wait.WaitForInput(max_seconds);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both ends are non-blocking, so the loops that fill and drain a pipe end with an error instead of
// hanging the test.
struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_NONBLOCK), 0);
    read_end = ends[0];
    write_end = ends[1];
  }
  ~Pipe() {
    close(read_end);
    close(write_end);
  }
  void Put() { EXPECT_EQ(write(write_end, "k", 1), 1); }
};

TEST(PollInputWait, WakesForTheLineOrTheKeyboard) {
  Pipe line, keyboard, signal;
  PollInputWait wait(signal.read_end);
  wait.SetLine(line.read_end);
  wait.SetKeyboard(keyboard.read_end);
  EXPECT_GE(SecondsTaken(wait, 0.05), 0.04) << "nothing to read: waits its time";
  line.Put();
  EXPECT_LT(SecondsTaken(wait, kLongWait), kLongWait / 2);
  char byte;
  // The byte must be taken out again, or the next wait would return for the line and prove nothing
  // about the keyboard.
  ASSERT_EQ(read(line.read_end, &byte, 1), 1);
  keyboard.Put();
  EXPECT_LT(SecondsTaken(wait, kLongWait), kLongWait / 2);
}

// What the looks after a wait take its word for: each case readies some ends and
// hangs some up before one wait.
TEST(PollInputWait, TellsWhatItSawOfTheLineAndTheKeyboard) {
  struct Case {
    const char* what;
    bool line_typed, line_closed, keyboard_typed;
    WaitFindings expected;
  };
  const Case cases[] = {
      {"the line typed", true, false, false, {true, false, true, false}},
      {"the keyboard typed", false, false, true, {true, false, true, true}},
      {"both", true, false, true, {true, false, true, true}},
      {"the line hung up", false, true, false, {true, true, true, false}},
      {"the line typed and hung up", true, true, false, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    Pipe line, keyboard, signal;
    PollInputWait wait(signal.read_end);
    wait.SetLine(line.read_end);
    wait.SetKeyboard(keyboard.read_end);
    if (c.line_typed) line.Put();
    if (c.keyboard_typed) keyboard.Put();
    // Closing the only writer hangs up the read end, and a byte put in before stays readable. The
    // -1 keeps the destructor from closing a number that may since belong to another descriptor.
    if (c.line_closed) {
      close(line.write_end);
      line.write_end = -1;
    }
    wait.WaitForInput(kLongWait);
    const WaitFindings found = wait.LastFindings();
    EXPECT_EQ(found.line_watched, c.expected.line_watched) << c.what;
    EXPECT_EQ(found.line_hung_up, c.expected.line_hung_up) << c.what;
    EXPECT_EQ(found.keyboard_watched, c.expected.keyboard_watched) << c.what;
    EXPECT_EQ(found.keyboard_ready, c.expected.keyboard_ready) << c.what;
  }
}

TEST(PollInputWait, KnowsNothingOfWhatItDidNotWatch) {
  Pipe line, signal;
  PollInputWait wait(signal.read_end);
  wait.SetLine(line.read_end);
  line.Put();
  wait.WaitForInput(kLongWait);
  EXPECT_TRUE(wait.LastFindings().line_watched);
  EXPECT_FALSE(wait.LastFindings().keyboard_watched);
  wait.SetLine(-1);
  wait.WaitForInput(0);
  EXPECT_FALSE(wait.LastFindings().line_watched) << "a line taken away";
}

TEST(PollInputWait, ALineTakenAwayIsNoLongerWatched) {
  Pipe line, signal;
  PollInputWait wait(signal.read_end);
  wait.SetLine(line.read_end);
  // The byte is there before the line is taken away, so a wait that still watched it would return
  // at once.
  line.Put();
  wait.SetLine(-1);
  EXPECT_GE(SecondsTaken(wait, 0.05), 0.04);
}

TEST(PollInputWait, AFullScreenWakesItOnceItHasRoom) {
  Pipe screen, signal;
  char fill[4096] = {};
  // The write returns -1 once the pipe is full, which leaves the screen's end without room.
  while (write(screen.write_end, fill, sizeof fill) > 0) {
  }
  PollInputWait wait(signal.read_end);
  wait.SetScreen(screen.write_end);
  EXPECT_GE(SecondsTaken(wait, 0.05), 0.04) << "no room: waits its time";
  while (read(screen.read_end, fill, sizeof fill) > 0) {
  }
  EXPECT_LT(SecondsTaken(wait, kLongWait), kLongWait / 2);
}

TEST(PollInputWait, ASignalWakesItOnceAndIsDrained) {
  std::string reason;
  ASSERT_TRUE(InstallSignalHandlers(reason)) << reason;
  PollInputWait wait(SignalDescriptor());
  wait.WaitForInput(0);  // empties what earlier tests left
  std::thread hangup([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The signal goes to the process and either thread may run the handler, so the waiting one
    // cannot count on its poll being interrupted.
    kill(getpid(), SIGHUP);
  });
  EXPECT_LT(SecondsTaken(wait, kLongWait), kLongWait / 2);
  hangup.join();
  EXPECT_TRUE(HangupReceived());
  EXPECT_GE(SecondsTaken(wait, 0.05), 0.04) << "the wake-up was used up";
  // The flags are shared by the process, and a later test would still see the hangup.
  ClearSignalFlags();
}

}  // namespace
}  // namespace vinta::platform
