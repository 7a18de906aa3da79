// A UTF-8 caller on the serial port: the door's CP437 goes out as Unicode, and the
// terminal is asked whether it shows UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "serial/charset_probe.h"
#include "serial/serial_port.h"
#include "support/fake_clock.h"
#include "support/fake_line.h"
#include "support/fake_signals.h"

namespace vinta::serial {
namespace {

using testing::FakeLine;

class CharsetTest : public ::testing::Test {
 protected:
  CharsetTest() {
    std::string reason;
    port_.PortOpen(1, 1, reason);
    port_.EnableCarrierEvent();
  }
  FakeLine line_;
  testing::FakeClock clock_;
  testing::FakeSignals signals_;
  // Declared last because it is built from the three members above, which must exist before it and
  // outlive it.
  SerialPort port_{line_.Opener(), clock_, signals_};
};

TEST_F(CharsetTest, Utf8ModeTranslatesBothWaysAndLeavesFlowControlAlone) {
  port_.SetUtf8(true);
  port_.PortSendText("\x1b[36m\xc9\xcd\xbb\r\n");
  port_.FlushOutput();
  EXPECT_EQ(line_.TakeSent(), "\x1b[36m╔═╗\r\n");
  // The literal is split because a is a hexadecimal digit and would otherwise become part of the
  // \x11 escape.
  line_.Type("é\x13\x11" "a");
  ASSERT_TRUE(port_.PortHasChar());
  // Characters come back as signed 8-bit values, so 0x82 is -126 and the expected value needs the
  // same cast.
  EXPECT_EQ(port_.PortReadChar(), static_cast<std::int8_t>(0x82)) << "é is CP437 130, one character";
  EXPECT_EQ(port_.PortReadChar(), 'a') << "XOFF and XON were flow control, not input";

  port_.SetUtf8(false);
  port_.PortSendText("\xc9");
  port_.FlushOutput();
  EXPECT_EQ(line_.TakeSent(), "\xc9");
}

TEST_F(CharsetTest, TheProbeReadsTheColumnTheTestCharacterLeftTheCursorIn) {
  struct Case {
    const char* what;
    std::string answer;
    bool utf8;
  };
  // The carriage return puts the cursor in column 1. The two bytes C3 A9 are one character in
  // UTF-8, leaving it in column 2, and two characters in CP437, leaving it in column 3. The last
  // answer is 2 to the power 32 plus 2, which cut to 32 bits would pass for column 2.
  const Case cases[] = {
      {"a UTF-8 terminal moved one column", "\x1b[5;2R", true},
      {"a CP437 terminal moved two", "\x1b[5;3R", false},
      {"keys typed before the answer", "ab\x1b[12;2R", true},
      {"no answer", "", false},
      {"something else", "\x1b[2R", false},
      {"a column beyond any screen's, which would wrap to 2", "\x1b[1;4294967298R", false},
  };
  for (const Case& c : cases) {
    line_.TakeSent();
    line_.Type(c.answer);
    double before = clock_.SecondsSinceMidnight();
    EXPECT_EQ(CallerShowsUtf8(port_, clock_), c.utf8) << c.what;
    port_.FlushOutput();
    EXPECT_EQ(line_.TakeSent(), "\r\xc3\xa9\x1b[6n\r  \r") << "test, question and erasure: " << c.what;
    EXPECT_LE(clock_.SecondsSinceMidnight() - before, kCharsetProbeSeconds + 0.05) << c.what;
    // Drops input that the probe left behind, so that it cannot count as the next case's answer.
    port_.PortFlush();
  }
}

}  // namespace
}  // namespace vinta::serial
