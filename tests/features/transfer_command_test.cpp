/*
 * Checks how a transfer command line is built from its template, then runs such lines through the
 * shell runner to see what a program really receives. The first half compares text only. The
 * fixture adds a temporary directory whose file "line" plays the caller's device, so the program's
 * input and output can be read back from it.
 */
#include "features/transfer_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/shell_command.h"
#include "support/temp_dir.h"

namespace vinta::features {
namespace {

TEST(TransferCommand, PortSpeedAndQuotedPathGoIn) {
  struct Case {
    std::string line, port, speed, path, expected;
  };
  // Only the first # and the first $ are replaced, as the third case shows, and the path goes at
  // the end in single quotes. An apostrophe in it closes the quotes, is escaped, and opens them
  // again.
  const Case cases[] = {
      {"XFER /P# /B$ S", "COM2", "2400", "/dl/A.LST", "XFER /P2 /B2400 S '/dl/A.LST'"},
      {"sz -b", "COM1", "2400", "/dl/A.LST", "sz -b '/dl/A.LST'"},
      {"X #$ #$", "COM3", "19200", "/a", "X 319200 #$ '/a'"},
      {"X /B$", "COM1", "FAST", "/a", "X /B '/a'"},           // a speed with letters puts nothing in
      {"X /B$", "COM1", " 9600 ", "/a", "X /B9600 '/a'"},
      {"X /B$", "COM1", "9600;rm", "/a", "X /B '/a'"},
      {"X /P#", "COMX", "2400", "/a", "X /P '/a'"},           // no digit in the port name
      {"X /P#", "COM", "2400", "/a", "X /P '/a'"},
      {"X", "COM1", "2400", "/dl/it's $(x) `y`;z.lst", "X '/dl/it'\\''s $(x) `y`;z.lst'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildTransferCommand(c.line, PortDigit(c.port), SpeedDigits(c.speed), c.path), c.expected) << c.line;
  }
}

// The program runs on the caller's line: here a regular file stands in for the device.
class ShellCommand : public ::testing::Test {
 protected:
  std::string Run(const std::string& command) {
    EXPECT_TRUE(platform::RunShellCommand(command, line_, {}).succeeded()) << command;
    return dir_.Read("line");
  }
  testing::TempDir dir_;
  // Must be declared after dir_, because members are initialized in that order and this one writes
  // into the directory.
  std::string line_ = dir_.Write("line", "");
};

TEST_F(ShellCommand, AQuotedPathReachesTheProgramAsOneWordAndRunsNothing) {
  const std::string path = dir_.Path("it's $(touch a) `touch b`;touch c & d.lst");
  // printf repeats its format for each argument, so a path split into words would show several
  // pairs of brackets.
  Run(BuildTransferCommand("printf '[%s]' ", "1", "2400", path));
  EXPECT_EQ(dir_.Read("line"), "[" + path + "]");
  for (const char* made : {"a", "b", "c"}) EXPECT_NE(access(dir_.Path(made).c_str(), F_OK), 0) << made;
}

TEST_F(ShellCommand, TheLineIsStandardInputAndOutputAndNothingElseLeaks) {
  dir_.Write("line", "typed by the caller\n");
  // Without close-on-exec a child inherits this descriptor unless the runner closes it, which is
  // what the command tests under /proc/self/fd.
  int leaked = open(dir_.Path("line").c_str(), O_RDONLY);  // without close-on-exec
  ASSERT_GE(leaked, 0);
  Run("read answer; test -e /proc/self/fd/" + std::to_string(leaked) + " && echo leaked; echo \"got $answer\"");
  EXPECT_EQ(dir_.Read("line"), "typed by the caller\ngot typed by the caller\n");
  close(leaked);
}

TEST_F(ShellCommand, TheExitStatusOfAProgramThatRanAndAMissingDevice) {
  struct Case {
    const char* command;
    int exit_status;
  } cases[] = {
      {"true", 0},
      {"exit 3", 3},
      {"/no/such/transfer/program 2>/dev/null", 127},
      {"kill -TERM $$", 128 + SIGTERM},  // ended by a signal: cancelled
  };
  for (const Case& c : cases) {
    platform::CommandOutcome outcome = platform::RunShellCommand(c.command, line_, {});
    EXPECT_EQ(outcome.problem, "") << c.command;
    EXPECT_EQ(outcome.exit_status, c.exit_status) << c.command;
    EXPECT_FALSE(outcome.interrupted) << c.command;
    EXPECT_EQ(outcome.succeeded(), c.exit_status == 0) << c.command;
  }
  platform::CommandOutcome outcome = platform::RunShellCommand("true", dir_.Path("no/such/device"), {});
  EXPECT_NE(outcome.problem.find("cannot open " + dir_.Path("no/such/device")), std::string::npos) << outcome.problem;
  EXPECT_FALSE(outcome.succeeded());
}

TEST_F(ShellCommand, TheProgramGetsBrokenPipesBack) {
  // An ignored signal stays ignored across exec, so the runner has to restore the default itself.
  signal(SIGPIPE, SIG_IGN);
  Run("grep SigIgn /proc/self/status");
  std::string mask = dir_.Read("line");
  ASSERT_GT(mask.size(), 8u);
  // The search starts after the seven characters of "SigIgn:". Signal n is bit n - 1 of the
  // hexadecimal mask, so SIGPIPE, 13, is bit 12.
  unsigned long long ignored = std::stoull(mask.substr(mask.find_first_of("0123456789abcdef", 7)), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << mask;
}

}  // namespace
}  // namespace vinta::features
