/*
 * Runs the stdio line in a forked child, since it works on descriptors 0 and 1, while the test
 * plays the caller at the other ends of two pipes or a pty. The child's body returns the number of
 * a failed check as its exit status, because gtest failures recorded there would not reach the
 * parent. In the hang-up tests both processes must close the ends they do not use: one forgotten
 * copy of the caller's end keeps the line up and hides the hang-up.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/stdio_line.h"
#include "support/pseudo_terminal.h"

namespace vinta::platform {
namespace {

// Starts body in a child whose standard input and output are the given descriptors.
pid_t StartDoor(int input, int output, const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    dup2(input, 0);
    dup2(output, 1);
    // _exit keeps the child from returning into the test runner, and from running exit handlers or
    // flushing stdio buffers copied from the parent.
    _exit(body());
  }
  return child;
}

// The child's exit status: 0 when every check in it held, else the number of the check
// that failed (100 + the signal when one killed it).
int AwaitDoor(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Reads from the line until want bytes came or it has been a few seconds.
std::string ReadFromCaller(Line& line, std::size_t want) {
  std::string got;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (got.size() < want && std::chrono::steady_clock::now() < end) {
    pollfd watched{line.InputDescriptor(), POLLIN, 0};
    // The wait is cut to 100 ms so that the deadline is looked at again; a count of 0 below means
    // nothing yet, and a negative one ends the loop.
    poll(&watched, 1, 100);
    std::uint8_t buffer[64];
    int count = line.ReadAvailable(buffer, sizeof buffer);
    if (count < 0) break;
    got.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(count));
  }
  return got;
}

bool AwaitCarrierLoss(Line& line) {
  // 500 tries of 10 ms, so about 5 seconds before giving up.
  for (int tries = 0; tries < 500; ++tries) {
    if (!line.CarrierPresent()) return true;
    usleep(10000);
  }
  return false;
}

// Writes the whole text, as long as the line takes some of it every few seconds.
bool Write(Line& line, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    long written =
        line.WriteSome(reinterpret_cast<const std::uint8_t*>(text.data()) + done, text.size() - done, 5);
    // 0 means that nothing was taken in 5 seconds, a negative count that the write failed; both
    // leave the text unfinished.
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Returns once no process holds the write end any more, so the test must have closed its own copy
// first.
std::string ReadUntilEnd(int fd) {
  std::string got;
  char buffer[256];
  ssize_t count;
  while ((count = read(fd, buffer, sizeof buffer)) > 0)
    got.append(buffer, static_cast<std::size_t>(count));
  return got;
}

TEST(StdioLine, PipesEndOfFileIsCarrierLossAndReleaseLeavesTheDescriptors) {
  int to_door[2], from_door[2];
  ASSERT_EQ(pipe(to_door), 0);
  ASSERT_EQ(pipe(from_door), 0);
  // Two bytes fit in the pipe's buffer, so they can be written before the door exists and are
  // still read after the caller's end is closed.
  ASSERT_EQ(write(to_door[1], "hi", 2), 2);
  pid_t door = StartDoor(to_door[0], from_door[1], [&] {
    close(to_door[1]);  // the caller's ends stay with the test only
    close(from_door[0]);
    // Taken before the line is opened, to show after Release that any change to the flags was
    // undone.
    int blocking_flags = fcntl(0, F_GETFL);
    std::string reason;
    auto line = OpenStdioLine(reason);
    if (line == nullptr) return 1;
    if (ReadFromCaller(*line, 2) != "hi") return 2;
    if (!Write(*line, "ok")) return 3;
    if (!AwaitCarrierLoss(*line)) return 4;
    line->Release();
    if (fcntl(0, F_GETFL) != blocking_flags) return 5;  // still open, still blocking
    if (write(1, "after", 5) != 5) return 6;
    return 0;
  });
  close(to_door[0]);
  close(to_door[1]);  // the caller hangs up
  close(from_door[1]);
  EXPECT_EQ(AwaitDoor(door), 0);
  EXPECT_EQ(ReadUntilEnd(from_door[0]), "okafter");
  close(from_door[0]);
}

TEST(StdioLine, ABrokenPipeIsCarrierLossNotDeath) {
  int to_door[2], from_door[2];
  ASSERT_EQ(pipe(to_door), 0);
  ASSERT_EQ(pipe(from_door), 0);
  close(from_door[0]);  // nobody reads what the door sends
  pid_t door = StartDoor(to_door[0], from_door[1], [&] {
    std::string reason;
    auto line = OpenStdioLine(reason);
    if (line == nullptr) return 1;
    // The write must fail with the process still alive; death by SIGPIPE would come back from
    // AwaitDoor as 100 + 13.
    if (Write(*line, "lost")) return 2;
    if (line->CarrierPresent()) return 3;
    return 0;
  });
  close(to_door[0]);
  close(to_door[1]);
  close(from_door[1]);
  EXPECT_EQ(AwaitDoor(door), 0);
}

TEST(StdioLine, ACallerWhoDoesNotReadHoldsAWriteOnlyAsLongAsAsked) {
  int to_door[2], from_door[2];
  ASSERT_EQ(pipe(to_door), 0);
  ASSERT_EQ(pipe(from_door), 0);
  pid_t door = StartDoor(to_door[0], from_door[1], [&] {
    std::string reason;
    auto line = OpenStdioLine(reason);
    if (line == nullptr) return 1;
    const std::string block(4096, 'x');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
    // Fills the pipe until a write times out. A negative count ends the loop too, so the next call
    // checks that the result is 0 and not a failure.
    while (line->WriteSome(bytes, block.size(), 0.05) > 0) {
    }
    if (line->WriteSome(bytes, block.size(), 0.05) != 0) return 2;  // full, and no longer waited
    return line->CarrierPresent() ? 0 : 3;
  });
  // The test's own copies of the ends stay open until the door is done, so the pipe is full but
  // never broken.
  EXPECT_EQ(AwaitDoor(door), 0);
  for (int fd : {to_door[0], to_door[1], from_door[0], from_door[1]}) close(fd);
}

TEST(StdioLine, ACookedTerminalIsRawWhileHeldAndRestoredAfter) {
  testing::PseudoTerminal pty({.hold_device = true});
  termios cooked{};
  ASSERT_EQ(tcgetattr(pty.device_fd(), &cooked), 0);
  // With ICRNL the caller's CR would arrive as LF, so a door that reads "x\r" shows that the line
  // turned the translation off.
  cooked.c_lflag |= ICANON | ECHO | ISIG;
  cooked.c_iflag |= ICRNL;
  ASSERT_EQ(tcsetattr(pty.device_fd(), TCSANOW, &cooked), 0);
  int terminal = open(pty.device().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  pid_t door = StartDoor(terminal, terminal, [&] {
    close(pty.peer_fd());
    std::string reason;
    auto line = OpenStdioLine(reason);
    if (line == nullptr) return 1;
    if (!Write(*line, "ready")) return 2;
    if (ReadFromCaller(*line, 2) != "x\r") return 3;
    line->Release();
    termios after{};
    tcgetattr(0, &after);
    if (after.c_lflag != cooked.c_lflag || after.c_iflag != cooked.c_iflag) return 4;
    if (write(1, "done", 4) != 4) return 5;
    return 0;
  });
  close(terminal);
  // Typing has to wait for this: "ready" is sent after the line was opened, and keys typed earlier
  // could be echoed or translated.
  EXPECT_EQ(pty.Receive(5, 5), "ready");
  pty.Type("x\r");
  EXPECT_EQ(pty.Receive(5, 4), "done") << "no echo while the door held the terminal";
  EXPECT_EQ(AwaitDoor(door), 0);
}

TEST(StdioLine, APtyHangUpIsCarrierLoss) {
  testing::PseudoTerminal pty;
  int terminal = open(pty.device().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  pid_t door = StartDoor(terminal, terminal, [&] {
    // The fork copied the peer's descriptor; left open here, it would keep the pty alive after
    // HangUp in the test.
    close(pty.peer_fd());
    std::string reason;
    auto line = OpenStdioLine(reason);
    if (line == nullptr) return 1;
    if (!Write(*line, "ready")) return 2;
    return AwaitCarrierLoss(*line) ? 0 : 3;
  });
  close(terminal);
  EXPECT_EQ(pty.Receive(5, 5), "ready");
  pty.HangUp();
  EXPECT_EQ(AwaitDoor(door), 0);
}

}  // namespace
}  // namespace vinta::platform
