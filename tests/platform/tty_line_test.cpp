/*
 * Opens the terminal line on one side of a pseudo-terminal and acts as the caller on the other,
 * all within one process. The tests follow a line through its life: refusal of a wrong device, raw
 * transfer both ways, release, and loss of the caller. With hold_device the test has its own
 * descriptor on the device, through which it reads the modes that the line sets and restores.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/tty_line.h"
#include "support/pseudo_terminal.h"

namespace vinta::platform {
namespace {

using testing::PseudoTerminal;

// Goes on for the whole time, 20 tries of 10 ms for 0.2 seconds, instead of stopping at an
// expected length, so surplus bytes show up too.
std::string ReadAll(Line& line, double seconds) {
  std::string got;
  for (int tries = 0; tries < seconds * 100; ++tries) {
    std::uint8_t buffer[256];
    int count = line.ReadAvailable(buffer, sizeof buffer);
    if (count < 0) break;
    got.append(reinterpret_cast<char*>(buffer), static_cast<std::size_t>(count));
    usleep(10000);
  }
  return got;
}

TEST(TtyLine, RefusesWhatIsNotATerminal) {
  std::string reason;
  EXPECT_EQ(OpenTtyLine("/dev/null", reason), nullptr);
  EXPECT_NE(reason.find("not a terminal"), std::string::npos) << reason;
  reason.clear();
  EXPECT_EQ(OpenTtyLine("/nonexistent/ttyS9", reason), nullptr);
  EXPECT_NE(reason.find("/nonexistent/ttyS9"), std::string::npos) << reason;
}

TEST(TtyLine, PassesEveryByteUnchangedBothWays) {
  PseudoTerminal pty;
  std::string reason;
  auto line = OpenTtyLine(pty.device(), reason);
  ASSERT_NE(line, nullptr) << reason;
  EXPECT_TRUE(line->CarrierPresent());
  EXPECT_TRUE(line->ClearToSend());  // a pty has no modem lines
  // CR, ^C, XON, XOFF, NUL, 255 and a lone LF: no translation, no signal, no echo.
  const std::string bytes("\r\x03\x11\x13\0\xff\n", 7);
  pty.Type(bytes);
  EXPECT_EQ(ReadAll(*line, 0.2), bytes);
  EXPECT_EQ(pty.Receive(0.1), "") << "nothing echoed";
  ASSERT_EQ(line->WriteSome(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 5),
            static_cast<long>(bytes.size()));
  EXPECT_EQ(pty.Receive(2, bytes.size()), bytes);
}

TEST(TtyLine, ReleaseRestoresTheModesButKeepsHupclOff) {
  PseudoTerminal pty({.hold_device = true});
  termios before{};
  ASSERT_EQ(tcgetattr(pty.device_fd(), &before), 0);
  // Set on purpose, so that HUPCL found cleared later is the line's doing.
  before.c_cflag |= HUPCL;
  ASSERT_EQ(tcsetattr(pty.device_fd(), TCSANOW, &before), 0);
  std::string reason;
  auto line = OpenTtyLine(pty.device(), reason);
  ASSERT_NE(line, nullptr) << reason;
  termios during{};
  // Modes belong to the device and not to a descriptor, so the test's own descriptor sees what the
  // line has set.
  tcgetattr(pty.device_fd(), &during);
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(during.c_cflag & HUPCL, 0u);
  EXPECT_EQ(line->DevicePath(), pty.device());
  EXPECT_EQ(line->ChildInput(), -1) << "a child opens the device itself";

  line->Release();
  termios after{};
  tcgetattr(pty.device_fd(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  // With HUPCL off, the last close of the device does not hang up the modem.
  EXPECT_EQ(after.c_cflag, before.c_cflag & ~static_cast<tcflag_t>(HUPCL));
  EXPECT_EQ(line->InputDescriptor(), -1);
  std::uint8_t byte;
  EXPECT_EQ(line->ReadAvailable(&byte, 1), -1);
}

TEST(TtyLine, CallerClosingIsCarrierLoss) {
  PseudoTerminal pty;
  std::string reason;
  auto line = OpenTtyLine(pty.device(), reason);
  ASSERT_NE(line, nullptr) << reason;
  pty.HangUp();
  EXPECT_FALSE(line->CarrierPresent());
  std::uint8_t byte = 'x';
  // -1 tells a lost line from 0, which only means that there is nothing to read yet.
  EXPECT_EQ(line->ReadAvailable(&byte, 1), -1);
  EXPECT_EQ(line->WriteSome(&byte, 1, 1), -1);
}

}  // namespace
}  // namespace vinta::platform
