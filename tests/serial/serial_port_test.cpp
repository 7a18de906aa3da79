/*
 * Drives a serial port over a fake line and checks its output buffer, input ring, flow control and
 * handling of a lost carrier. Output collects until the buffer is full, flushed or closed; input
 * moves from the line to the ring only when the door asks for it. The kind given on opening
 * selects the flow control: 1 and 3 use XON and XOFF, 2 and 3 obey CTS. A lost carrier raises an
 * event once that is enabled, while output that waits too long is reported separately as a stall.
 * Waits are ended either by a second thread in real time or by a patience on a fake clock.
 */
#include "serial/serial_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "support/fake_clock.h"
#include "support/fake_line.h"
#include "support/fake_signals.h"

namespace vinta::serial {
namespace {

using testing::FakeLine;

class SerialPortTest : public ::testing::Test {
 protected:
  // A failed assertion returns from this helper only, and the test that called it goes on.
  void Open(std::int16_t kind) {
    std::string reason;
    ASSERT_TRUE(port_.PortOpen(2, kind, reason)) << reason;
    port_.EnableCarrierEvent();
  }
  // Empties the ring and the line together, because PortHasChar fetches from the line when the
  // ring is empty.
  std::string ReadAll() {
    std::string got;
    while (port_.PortHasChar()) got += static_cast<char>(port_.PortReadChar());
    return got;
  }
  // Does change() on another thread after a moment, noting what had been sent by then.
  std::thread Later(std::function<void()> change) {
    // The caller must join the thread before it looks at sent_before_change_, which is written
    // here without a lock. The note is taken before the change, so it shows whether output was
    // really held until then.
    return std::thread([this, change] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      sent_before_change_ = line_.Sent();
      change();
    });
  }

  FakeLine line_;
  // A real clock, since the waits in these tests are ended by a thread that really sleeps.
  platform::RealClock clock_;
  testing::FakeSignals signals_;
  SerialPort port_{line_.Opener(), clock_, signals_};
  std::string sent_before_change_;
};

TEST_F(SerialPortTest, AFailedOpenLeavesThePortUnusable) {
  line_.FailOpens("no such device");
  std::string reason;
  EXPECT_FALSE(port_.PortOpen(3, 0, reason));
  EXPECT_EQ(reason, "no such device");
  // Enabling the event makes the check below count: without it no event would be pending in any
  // case.
  port_.EnableCarrierEvent();
  port_.PortSendText("lost");
  EXPECT_EQ(port_.PortSendChar('x'), 0);
  EXPECT_FALSE(port_.PortHasChar());
  port_.FlushOutput();
  port_.PortClose();
  EXPECT_EQ(line_.Writes(), 0);
  EXPECT_FALSE(port_.CarrierEventPending()) << "no line, no carrier to lose";
  EXPECT_EQ(port_.InputDescriptor(), -1);
}

TEST_F(SerialPortTest, OutputIsCollectedAndWrittenWhenFullFlushedOrClosed) {
  Open(0);
  port_.PortSendText("Line one\r\n");
  port_.PortSendText("Line two\r\n");
  EXPECT_EQ(line_.Writes(), 0);
  port_.FlushOutput();
  EXPECT_EQ(line_.Writes(), 1);
  EXPECT_EQ(line_.TakeSent(), "Line one\r\nLine two\r\n");

  // Two full buffers go out at once, which with the earlier flush makes three writes. The
  // remaining 100 bytes wait for the close, the fourth.
  std::string big(2 * SerialPort::kOutputBytes + 100, 'x');
  port_.PortSendText(big);
  EXPECT_EQ(line_.Writes(), 3) << "one write per full buffer";
  port_.PortClose();
  EXPECT_EQ(line_.Writes(), 4);
  EXPECT_EQ(line_.TakeSent(), big);
  EXPECT_TRUE(line_.Released());
}

TEST_F(SerialPortTest, TheNulCarrierTestFailsWithoutACarrier) {
  Open(0);
  EXPECT_EQ(port_.PortSendChar('\0'), 1);
  port_.FlushOutput();
  // The length is given because a string built from the literal "\0" would be empty.
  EXPECT_EQ(line_.TakeSent(), std::string(1, '\0'));
  port_.PortClose();
  line_.HangUp();
  Open(0);
  EXPECT_EQ(port_.PortSendChar('\0'), 0);
  EXPECT_FALSE(port_.CarrierEventPending()) << "PortSendChar raises no event";
}

TEST_F(SerialPortTest, TheCarrierEventIsRaisedOnlyOnceEnabled) {
  std::string reason;
  ASSERT_TRUE(port_.PortOpen(1, 0, reason));
  // The carrier goes before the event is enabled. The loss is not forgotten: the first look at the
  // line after enabling raises it.
  line_.HangUp();
  EXPECT_FALSE(port_.PortHasChar());
  EXPECT_FALSE(port_.CarrierEventPending());
  port_.EnableCarrierEvent();
  EXPECT_FALSE(port_.PortHasChar());
  EXPECT_TRUE(port_.CarrierEventPending());
}

TEST_F(SerialPortTest, ASendThatFailsRaisesTheEventAndDropsTheRest) {
  Open(0);
  port_.PortSendText("before");
  line_.HangUp();
  // Three buffers of text force a write in the middle of the send. The carrier is already gone by
  // then, so the collected "before" is dropped along with the rest.
  port_.PortSendText(std::string(3 * SerialPort::kOutputBytes, 'y'));
  EXPECT_TRUE(port_.CarrierEventPending());
  EXPECT_EQ(line_.Writes(), 0) << "the carrier is looked at before each write";
  EXPECT_EQ(port_.PortSendChar('z'), 0);
}

// Either signal is the carrier's loss on the line, even with characters waiting.
TEST(SerialPortSignals, SighupAndSigtermAreCarrierLoss) {
  struct Case {
    const char* name;
    void (testing::FakeSignals::*signal)();  // nullptr: none arrives
  } cases[] = {{"none", nullptr}, {"SIGHUP", &testing::FakeSignals::Hangup},
               {"SIGTERM", &testing::FakeSignals::Terminate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeLine line;
    testing::FakeClock clock;
    testing::FakeSignals signals;
    SerialPort port(line.Opener(), clock, signals);
    std::string reason;
    ASSERT_TRUE(port.PortOpen(1, 0, reason));
    port.EnableCarrierEvent();
    port.PortSendText("before");
    // With input waiting, PortHasChar is true unless a signal came, so a false result shows that
    // the loss takes precedence over the input.
    line.Type("waiting");
    if (c.signal != nullptr) (signals.*c.signal)();
    const bool lost = c.signal != nullptr;
    EXPECT_EQ(port.PortHasChar(), !lost);
    EXPECT_EQ(port.CarrierEventPending(), lost);
    EXPECT_EQ(port.PortSendChar('x'), lost ? 0 : 1);
    port.FlushOutput();
    EXPECT_EQ(line.Sent(), lost ? "" : "beforex");
  }
}

TEST_F(SerialPortTest, NothingIsReadBeforeTheDoorAsks) {
  Open(0);
  line_.Type("ab");
  line_.Type("cd");
  port_.PortSendText("prompt");
  port_.FlushOutput();
  EXPECT_EQ(line_.PendingInput(), 4u);
  EXPECT_TRUE(port_.PortHasChar());
  // The fake line hands over one typed piece per read: "ab" is now in the ring and "cd" still on
  // the line. ReadAll fetches the second piece once the first is used up.
  EXPECT_EQ(line_.PendingInput(), 2u) << "one read, into an empty ring";
  EXPECT_EQ(ReadAll(), "abcd");
}

TEST_F(SerialPortTest, PortFlushDiscardsTheRingAndWhatWaitsOnTheLine) {
  Open(0);
  line_.Type("typed ahead");
  // Moves the first piece into the ring, so the flush finds input in both places: this piece in
  // the ring and "more" on the line.
  ASSERT_TRUE(port_.PortHasChar());
  line_.Type("more");
  port_.PortFlush();
  EXPECT_FALSE(port_.PortHasChar());
  EXPECT_EQ(line_.PendingInput(), 0u);
  line_.Type("y");
  EXPECT_EQ(ReadAll(), "y");
}

TEST_F(SerialPortTest, CtsLowHoldsOutputOnlyForTheCtsKinds) {
  for (std::int16_t kind : {2, 3}) {
    Open(kind);
    line_.SetClearToSend(false);
    port_.PortSendText("held");
    std::thread raise_cts = Later([this] { line_.SetClearToSend(true); });
    port_.FlushOutput();
    raise_cts.join();
    EXPECT_EQ(sent_before_change_, "") << "kind " << kind;
    EXPECT_EQ(line_.TakeSent(), "held") << "kind " << kind;
    port_.PortClose();
  }
  // No thread raises CTS here, so the flush has to send the text at once for the test to finish.
  Open(1);
  line_.SetClearToSend(false);
  port_.PortSendText("free");
  port_.FlushOutput();
  EXPECT_EQ(line_.TakeSent(), "free");
}

TEST_F(SerialPortTest, CarrierLossEndsACtsOrXoffWait) {
  struct Case {
    std::int16_t kind;
    bool cts_low;
    std::string typed;
  };
  // One case for each kind of wait: CTS low on a port that obeys it, and an XOFF on a port that
  // listens for it.
  for (const Case& c : {Case{2, true, ""}, Case{1, false, "\x13"}}) {
    FakeLine line;
    SerialPort port(line.Opener(), clock_, signals_);
    std::string reason;
    ASSERT_TRUE(port.PortOpen(1, c.kind, reason));
    port.EnableCarrierEvent();
    line.SetClearToSend(!c.cts_low);
    line.Type(c.typed);
    std::thread hang_up([&line] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      line.HangUp();
    });
    int sent = 0;
    // The buffer takes kOutputBytes characters without a write. The next one needs room, waits for
    // the line and returns 0 when the carrier drops. The limit of three buffers ends the loop if
    // sends keep succeeding.
    while (sent < 3 * static_cast<int>(SerialPort::kOutputBytes) && port.PortSendChar('x') == 1)
      ++sent;
    hang_up.join();
    EXPECT_EQ(sent, static_cast<int>(SerialPort::kOutputBytes))
        << "the full buffer waited, then failed";
    EXPECT_EQ(line.Sent(), "") << "kind " << c.kind;
    EXPECT_FALSE(port.CarrierEventPending()) << "PortSendChar raises no event";
  }
}

TEST_F(SerialPortTest, ACallersXoffHoldsOutputUntilXon) {
  Open(1);
  // The test asks for no input before the flush, so the sending side has to find the XOFF, and
  // later the XON, on the line by itself.
  line_.Type("\x13");
  port_.PortSendText("held");
  std::thread xon = Later([this] { line_.Type("\x11"); });
  port_.FlushOutput();
  xon.join();
  EXPECT_EQ(sent_before_change_, "");
  EXPECT_EQ(line_.TakeSent(), "held");
  EXPECT_FALSE(port_.PortHasChar()) << "XON and XOFF are not stored";
}

TEST_F(SerialPortTest, XoffGoesOutWhenMoreThan768WaitAndXonAfterAFlush) {
  struct Case {
    std::int16_t kind;
    std::size_t typed;
    std::string sent;
  };
  // The limit is exact: 768 waiting characters send nothing, the 769th brings the XOFF. Kinds 0
  // and 2 send none even at 1000.
  const Case cases[] = {
      {1, 768, ""}, {1, 769, "\x13"}, {3, 769, "\x13"}, {0, 1000, ""}, {2, 1000, ""}};
  for (const Case& c : cases) {
    FakeLine line;
    SerialPort port(line.Opener(), clock_, signals_);
    std::string reason;
    ASSERT_TRUE(port.PortOpen(1, c.kind, reason));
    line.Type(std::string(c.typed, 'k'));
    ASSERT_TRUE(port.PortHasChar());
    EXPECT_EQ(line.TakeSent(), c.sent) << "kind " << c.kind << ", " << c.typed << " waiting";
    // The flush answers with an XON only if an XOFF went out before. TakeSent has already removed
    // that XOFF, so the XON stands alone.
    port.PortFlush();
    EXPECT_EQ(line.TakeSent(), c.sent.empty() ? "" : "\x11") << "kind " << c.kind;
  }
}

// Lets output wait a fixed time without progress.
class FixedPatience final : public OutputPatience {
 public:
  explicit FixedPatience(double seconds) : seconds_(seconds) {}
  // Strictly less: with 5 seconds of patience, output stalled for exactly 5 seconds may wait no
  // longer.
  bool MayWait(double stalled_seconds) override { return stalled_seconds < seconds_; }
  double LongestStall() override { return seconds_; }

 private:
  double seconds_;
};

TEST(SerialPortPatience, OutputThatOutwaitsThePatienceIsDroppedAsAStallNotACarrierLoss) {
  enum class Hold { kXoff, kCtsLow, kNotReading };
  for (Hold hold : {Hold::kXoff, Hold::kCtsLow, Hold::kNotReading}) {
    SCOPED_TRACE(static_cast<int>(hold));
    FakeLine line;
    testing::FakeClock clock;
    testing::FakeSignals signals;
    SerialPort port(line.Opener(), clock, signals);
    FixedPatience patience(5);
    port.SetPatience(&patience);
    std::string reason;
    // Kind 3 obeys both XOFF and CTS, so one port serves all three ways of holding output.
    ASSERT_TRUE(port.PortOpen(1, 3, reason));
    port.EnableCarrierEvent();
    if (hold == Hold::kXoff) line.Type("\x13");
    if (hold == Hold::kCtsLow) line.SetClearToSend(false);
    if (hold == Hold::kNotReading) line.StopReading(clock);
    // Measured on the fake clock, so the five seconds are those the port counts while it waits,
    // not real time.
    double start = clock.SecondsSinceMidnight();
    port.PortSendText("held");
    port.FlushOutput();
    EXPECT_NEAR(clock.SecondsSinceMidnight() - start, 5, 0.1);
    EXPECT_TRUE(port.OutputStalled());
    EXPECT_FALSE(port.CarrierEventPending());
    port.ClearOutputStall();
    // Each hold is lifted before the second send. Raising CTS and reading again change nothing
    // where they were not the cause; the XON is typed only where an XOFF came first.
    if (hold == Hold::kXoff) line.Type("\x11");
    line.SetClearToSend(true);
    line.StopReading(clock, 0);
    port.PortSendText("later");
    port.FlushOutput();
    EXPECT_EQ(line.Sent(), "later") << "the held output was dropped, the port goes on";
    EXPECT_FALSE(port.OutputStalled());
  }
}

TEST_F(SerialPortTest, ReopeningAfterCloseGivesAFreshPort) {
  Open(1);
  line_.Type("\x13left over");
  // Takes in the XOFF and stores the text behind it, so the closed port has both a held output and
  // a filled ring that the next opening must not inherit.
  ASSERT_TRUE(port_.PortHasChar());
  port_.PortClose();
  EXPECT_TRUE(line_.Released());
  EXPECT_EQ(port_.ChildDevice(), "") << "a stdio-like line: the child inherits it";
  Open(0);
  EXPECT_FALSE(line_.Released());
  EXPECT_EQ(line_.OpenedPorts(), (std::vector<int>{2, 2}));
  EXPECT_FALSE(port_.PortHasChar()) << "the ring was emptied";
  port_.PortSendText("free");
  port_.FlushOutput();
  EXPECT_EQ(line_.TakeSent(), "free") << "the old XOFF is forgotten";
}

}  // namespace
}  // namespace vinta::serial
