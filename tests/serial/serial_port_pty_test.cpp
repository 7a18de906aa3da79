// The serial port on a real pseudo-terminal: the test is the caller's modem.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/caller_line.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "serial/serial_port.h"
#include "support/pseudo_terminal.h"

namespace vinta::serial {
namespace {

using testing::PseudoTerminal;

// The signal flags belong to the whole process, so they are cleared both before and after each
// test. Otherwise the SIGHUP raised by one test would look like a lost carrier to the next.
class SerialPortPtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string reason;
    ASSERT_TRUE(platform::InstallSignalHandlers(reason)) << reason;
    platform::ClearSignalFlags();
  }
  void TearDown() override { platform::ClearSignalFlags(); }

  // Of the kinds used here, 1 and 3 obey XON/XOFF, while 0 and 2 treat those codes as data or
  // leave them unused. The carrier event is enabled at once, since the port raises none before
  // that.
  void Open(std::int16_t kind) {
    std::string reason;
    ASSERT_TRUE(port_.PortOpen(1, kind, reason)) << reason;
    port_.EnableCarrierEvent();
  }
  // Waits until the door's device has received count bytes.
  void AwaitArrival(int count) {
    // Typed bytes reach the device with a delay, so the test polls for up to about 5 seconds (500
    // times 10 ms). The count must match exactly, so surplus bytes fail too.
    for (int tries = 0; tries < 500 && pty_.WaitingAtDoor() < count; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(pty_.WaitingAtDoor(), count);
  }
  // The caller's characters as the door reads them, until count came or a few seconds passed.
  std::string ReadTyped(std::size_t count) {
    std::string typed;
    for (int tries = 0; tries < 500 && typed.size() < count; ++tries) {
      if (port_.PortHasChar()) {
        typed += static_cast<char>(port_.PortReadChar());
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    // On a timeout this returns what came so far, so the caller's comparison fails instead of the
    // test hanging.
    return typed;
  }

  PseudoTerminal pty_{{.hold_device = true}};
  platform::RealClock clock_;
  // COM1 is the pty; the other ports are as the door would find them.
  platform::EnvironmentLookup environment_ = [this](const char* name) -> const char* {
    return std::string(name) == "VINTA_COM1" ? pty_.device().c_str() : nullptr;
  };
  platform::CallerLines lines_{environment_};
  // The opener reaches the line table only when a port is opened, and that table finds the pty
  // through the lookup above. Members are built in declaration order, so the port has to stay
  // last.
  LineOpener opener_ = [this](int port, std::string& reason) { return lines_.Open(port, reason); };
  platform::ProcessSignalFlags signals_;
  SerialPort port_{opener_, clock_, signals_};
};

TEST_F(SerialPortPtyTest, TheNulCarrierTestReachesTheCaller) {
  Open(0);
  EXPECT_EQ(port_.PortSendChar('\0'), 1);
  port_.FlushOutput();
  EXPECT_EQ(pty_.Receive(2, 1), std::string(1, '\0'));
  EXPECT_FALSE(port_.CarrierEventPending());
  port_.PortClose();
  EXPECT_EQ(port_.ChildDevice(), pty_.device());
}

TEST_F(SerialPortPtyTest, PortFiveIsUnusable) {
  std::string reason;
  EXPECT_FALSE(port_.PortOpen(5, 0, reason));
  EXPECT_NE(reason.find("COM5"), std::string::npos) << reason;
  port_.PortSendText("nothing");
  EXPECT_FALSE(port_.IsOpen());
}

TEST_F(SerialPortPtyTest, ReceivedBytesComeBackAsSignedCharacters) {
  Open(0);
  // The explicit length 4 keeps the NUL in the string; without it the text would end after two
  // bytes.
  pty_.Type(std::string("\x80\xff\0A", 4));
  AwaitArrival(4);
  const std::int16_t expected[] = {-128, -1, 0, 'A'};
  for (std::int16_t code : expected) {
    ASSERT_TRUE(port_.PortHasChar()) << "NUL is a character too";
    EXPECT_EQ(port_.PortReadChar(), code);
  }
  EXPECT_FALSE(port_.PortHasChar());
  // An empty port also reads as 0, the same value as a received NUL, so only PortHasChar tells the
  // two apart.
  EXPECT_EQ(port_.PortReadChar(), 0);
}

TEST_F(SerialPortPtyTest, AHangUpAtRestRaisesTheEvent) {
  Open(0);
  EXPECT_FALSE(port_.PortHasChar());
  pty_.HangUp();
  EXPECT_FALSE(port_.PortHasChar());
  EXPECT_TRUE(port_.CarrierEventPending());
}

TEST_F(SerialPortPtyTest, SighupIsCarrierLoss) {
  Open(0);
  pty_.Type("waiting");
  AwaitArrival(7);
  // raise returns only after the handler has run, so the flag is already set when the next line
  // asks.
  raise(SIGHUP);
  EXPECT_FALSE(port_.PortHasChar()) << "even with characters waiting";
  EXPECT_TRUE(port_.CarrierEventPending());
  EXPECT_EQ(port_.PortSendChar('x'), 0);
}

TEST_F(SerialPortPtyTest, AHangUpWhileSendingStopsTheText) {
  Open(0);
  std::thread caller([this] {
    pty_.Receive(10, 10000);
    pty_.HangUp();
  });
  // Four megabytes are far more than a pseudo-terminal holds, so the door is still sending when
  // the caller hangs up after some 10000 bytes.
  port_.PortSendText(std::string(4 << 20, 'x'));
  caller.join();
  EXPECT_TRUE(port_.CarrierEventPending());
}

TEST_F(SerialPortPtyTest, XonXoffBothWays) {
  Open(1);
  pty_.Type("a\x13");
  port_.PortSendText("held");
  // The flush blocks while XOFF holds the output, so it runs on its own thread. The port is left
  // alone here until that thread is joined.
  std::thread door([this] { port_.FlushOutput(); });
  EXPECT_EQ(pty_.Receive(0.3), "") << "the caller's XOFF holds output";
  // One letter stands on each side of the XON, to show that only the code itself is taken out. The
  // literal is split because \x11c would be one hex escape.
  pty_.Type(
      "b\x11"
      "c");
  EXPECT_EQ(pty_.Receive(5, 4), "held");
  door.join();
  EXPECT_EQ(ReadTyped(3), "abc") << "XON and XOFF are not stored";
  EXPECT_FALSE(port_.PortHasChar());

  pty_.Type(std::string(1000, 'k'));
  AwaitArrival(1000);
  ASSERT_TRUE(port_.PortHasChar());
  EXPECT_EQ(pty_.Receive(2, 1), "\x13") << "more than 768 waiting";
  // Reads until exactly kXonBelow characters are left, which must not yet release the caller. The
  // single read after the pause takes the count below the limit and sends XON.
  for (int read = 0; read < 1000 - SerialPort::kXonBelow; ++read) port_.PortReadChar();
  EXPECT_EQ(pty_.Receive(0.1), "") << "256 still waiting";
  port_.PortReadChar();
  EXPECT_EQ(pty_.Receive(2, 1), "\x11") << "fewer than 256 waiting";
}

TEST_F(SerialPortPtyTest, WithoutXonXoffTheCodesAreData) {
  Open(2);
  // The two codes and 998 letters make 1000 bytes, well over the 768 that would bring an XOFF in
  // the XON/XOFF kinds.
  pty_.Type(std::string("\x13\x11") + std::string(998, 'k'));
  AwaitArrival(1000);
  ASSERT_TRUE(port_.PortHasChar());
  EXPECT_EQ(port_.PortReadChar(), 0x13);
  EXPECT_EQ(port_.PortReadChar(), 0x11);
  EXPECT_EQ(pty_.Receive(0.1), "") << "no XOFF sent for kind 2";
}

TEST_F(SerialPortPtyTest, AHangUpDuringAnXoffWaitEndsIt) {
  Open(3);
  pty_.Type("\x13");
  AwaitArrival(1);
  port_.PortSendText("held");
  std::thread door([this] { port_.FlushOutput(); });
  // Gives the door time to get into its wait, so that the hang-up ends a wait already begun.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  pty_.HangUp();
  door.join();
  EXPECT_TRUE(port_.CarrierEventPending());
}

}  // namespace
}  // namespace vinta::serial
