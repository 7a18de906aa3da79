// Output throughput of the serial port: 10,000 lines of 79 characters and CR LF sent
// through PortSendText to a pty, against one write() per line on the same kind of device.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench_pty.h"
#include "paired_runs.h"
#include "platform/clock.h"
#include "platform/signals.h"
#include "platform/tty_line.h"
#include "serial/serial_port.h"

namespace {

constexpr int kLines = 10000;
const std::string kLine = std::string(79, 'x') + "\r\n";
// 81 is the 79 characters plus CR and LF, 810,000 bytes in all. Both runs wait for this count, so
// it has to change along with kLine.
constexpr long long kBytes = 81LL * kLines;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The comparison: a raw blocking descriptor and one write() per line.
double OneWritePerLine() {
  vinta::bench::DrainedPty pty;
  int fd = open(pty.device().c_str(), O_RDWR | O_NOCTTY);
  termios raw{};
  tcgetattr(fd, &raw);
  // Raw mode turns off output processing; otherwise the terminal could send an extra CR before
  // each LF, and the bytes would no longer add up to kBytes.
  cfmakeraw(&raw);
  tcsetattr(fd, TCSANOW, &raw);
  auto start = Clock::now();
  for (int line = 0; line < kLines; ++line) {
    if (write(fd, kLine.data(), kLine.size()) != static_cast<ssize_t>(kLine.size()))
      std::perror("write");
  }
  pty.AwaitReceived(kBytes);
  double seconds = Seconds(start);
  close(fd);
  return seconds;
}

struct PortRun {
  double seconds;
  long long write_calls;  // -1 when the kernel does not say
};

PortRun ThroughThePort(int kind) {
  vinta::bench::DrainedPty pty;
  vinta::platform::RealClock clock;
  const vinta::platform::ProcessSignalFlags signals;
  // The opener ignores the port number and opens this run's pty. It holds pty by reference, so pty
  // is declared before the port and outlives it.
  vinta::serial::SerialPort port(
      [&pty](int, std::string& reason) {
        return vinta::platform::OpenTtyLine(pty.device(), reason);
      },
      clock, signals);
  std::string reason;
  if (!port.PortOpen(1, kind, reason)) {
    std::fprintf(stderr, "cannot open the port: %s\n", reason.c_str());
    std::exit(1);
  }
  // Read before the clock starts and again after it stops, so that reading the counter is not
  // timed.
  long long calls_before = vinta::bench::WriteSystemCalls();
  auto start = Clock::now();
  for (int line = 0; line < kLines; ++line) port.PortSendText(kLine);
  // Flushed before the wait, so that the wait is not for text the port still holds.
  port.FlushOutput();
  pty.AwaitReceived(kBytes);
  double seconds = Seconds(start);
  long long calls_after = vinta::bench::WriteSystemCalls();
  // Without the test, two readings of -1 would subtract to 0 and pass for no calls at all.
  return {seconds, calls_before < 0 ? -1 : calls_after - calls_before};
}

}  // namespace

int main() {
  long long write_calls = -1;
  auto plain = [&] {
    // Each run overwrites write_calls, so the row below shows the last run without handshakes.
    const PortRun run = ThroughThePort(0);
    write_calls = run.write_calls;
    return run.seconds;
  };
  // Throughput is bytes over seconds, so the plain write's seconds come first.
  const vinta::bench::Ratios no_handshake = vinta::bench::AlternatePairs(OneWritePerLine, plain);
  const vinta::bench::Ratios handshakes =
      vinta::bench::AlternatePairs(OneWritePerLine, [] { return ThroughThePort(3).seconds; });
  // False makes 0.8 a lower bound: 0.09 s for the plain writes over 0.10 s for the port gives 0.9,
  // which is met.
  vinta::bench::PrintRatioRow("PortSendText throughput / one write() per line", no_handshake, 0.8, false);
  vinta::bench::PrintRatioRow("  with XON/XOFF and CTS", handshakes, 0.8, false);
  if (write_calls < 0) {
    vinta::bench::PrintRow("  write system calls per line", "unknown", "", "at most 1", "reported");
  } else {
    // 500 calls for the 10,000 lines would show as 0.0500.
    const double per_line = static_cast<double>(write_calls) / kLines;
    vinta::bench::PrintRow("  write system calls per line", vinta::bench::Figure(per_line, "%.4f"), "", "at most 1",
                           vinta::bench::Verdict(per_line <= 1));
  }
  return 0;
}
