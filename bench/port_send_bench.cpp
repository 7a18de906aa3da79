// Output throughput of the serial port: 10,000 lines of 79 characters and CR LF sent
// through PortSendText to a pty, against one write() per line on the same kind of device.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench_pty.h"
#include "platform/clock.h"
#include "platform/line.h"
#include "serial/serial_port.h"

namespace {

constexpr int kLines = 10000;
constexpr int kRounds = 5;
const std::string kLine = std::string(79, 'x') + "\r\n";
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

PortRun ThroughThePort(std::int16_t kind) {
  vinta::bench::DrainedPty pty;
  vinta::platform::RealClock clock;
  vinta::serial::SerialPort port(
      [&pty](int, std::string& reason) {
        return vinta::platform::OpenTtyLine(pty.device(), reason);
      },
      clock);
  std::string reason;
  if (!port.PortOpen(1, kind, reason)) {
    std::fprintf(stderr, "cannot open the port: %s\n", reason.c_str());
    std::exit(1);
  }
  long long calls_before = vinta::bench::WriteSystemCalls();
  auto start = Clock::now();
  for (int line = 0; line < kLines; ++line) port.PortSendText(kLine);
  port.FlushOutput();
  pty.AwaitReceived(kBytes);
  double seconds = Seconds(start);
  long long calls_after = vinta::bench::WriteSystemCalls();
  return {seconds, calls_before < 0 ? -1 : calls_after - calls_before};
}

}  // namespace

int main() {
  double baseline = 1e9;
  double port_seconds = 1e9;
  double both_seconds = 1e9;
  long long write_calls = -1;
  for (int round = 0; round < kRounds; ++round) {
    baseline = std::min(baseline, OneWritePerLine());
    PortRun plain = ThroughThePort(0);
    port_seconds = std::min(port_seconds, plain.seconds);
    write_calls = plain.write_calls;
    both_seconds = std::min(both_seconds, ThroughThePort(3).seconds);
  }
  std::printf("port_send: %d lines of 81 bytes, best of %d rounds\n", kLines, kRounds);
  std::printf("  one write() per line:        %.1f MB/s\n", kBytes / baseline / 1e6);
  std::printf("  PortSendText, no handshake:  %.1f MB/s\n", kBytes / port_seconds / 1e6);
  std::printf("  PortSendText, XON/XOFF+CTS:  %.1f MB/s\n", kBytes / both_seconds / 1e6);
  std::printf("  throughput ratio (port / one write per line): %.2f   target >= 0.8\n",
              baseline / port_seconds);
  if (write_calls < 0) {
    std::printf("  write system calls per line: unknown (no /proc/self/io)   target <= 1\n");
  } else {
    std::printf("  write system calls per line: %.4f   target <= 1\n",
                static_cast<double>(write_calls) / kLines);
  }
  return 0;
}
