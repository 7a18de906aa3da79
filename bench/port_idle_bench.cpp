// Processor time of a door waiting at a prompt: the serial port and the input wait,
// looping as the door's line input does, for 5 seconds with no input.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench_pty.h"
#include "paired_runs.h"
#include "platform/clock.h"
#include "platform/input_wait.h"
#include "platform/tty_line.h"
#include "platform/signals.h"
#include "serial/serial_port.h"

namespace {

constexpr double kWaitSeconds = 5.0;
// The door wakes at least this often to look at the clock (time limit, idle time-out).
constexpr double kTickSeconds = 1.0;

// User and system time of the whole process, so the thread that drains the pty is counted as well.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

}  // namespace

int main() {
  std::string reason;
  if (!vinta::platform::InstallSignalHandlers(reason)) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
  }
  // Declared before the port so that it is destroyed after it: its destructor joins a reader that
  // stops only when the device side has been closed.
  vinta::bench::DrainedPty pty;
  vinta::platform::RealClock clock;
  const vinta::platform::ProcessSignalFlags signals;
  vinta::serial::SerialPort port(
      [&pty](int, std::string& why) { return vinta::platform::OpenTtyLine(pty.device(), why); }, clock, signals);
  if (!port.PortOpen(1, 3, reason)) {
    std::fprintf(stderr, "cannot open the port: %s\n", reason.c_str());
    return 1;
  }
  vinta::platform::PollInputWait wait(vinta::platform::SignalDescriptor());
  wait.SetLine(port.InputDescriptor());
  port.PortSendText("Your choice? ");

  // Both clocks start after the port is open and the prompt handed over, so set-up is in neither
  // figure.
  auto start = std::chrono::steady_clock::now();
  double processor_before = ProcessorSeconds();
  int rounds = 0;
  while (true) {
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited >= kWaitSeconds) break;
    ++rounds;
    // The pty's thread only reads and never types, so the loop is expected to end by the time
    // check above.
    if (port.PortHasChar()) break;
    port.FlushOutput();
    // The last wait is cut to what is left: after 4.6 s it is 0.4 s, not a full tick. Waits that
    // run their full length make about five rounds.
    wait.WaitForInput(std::min(kTickSeconds, kWaitSeconds - waited));
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double processor = ProcessorSeconds() - processor_before;
  // Divides by the time that really passed, not by kWaitSeconds, so an early end or a late wake-up
  // does not skew the share. 10 ms over 5 s is 0.2%.
  const double percent = processor / wall * 100;
  std::fprintf(stderr, "port_idle: waited %.2f s at a prompt in %d rounds, %.3f ms of processor time\n", wall, rounds,
               processor * 1e3);
  vinta::bench::PrintRow("the port waiting 5 s at a prompt: processor time (% of a core)",
                         vinta::bench::Figure(percent, "%.4f"), "", "under 1", vinta::bench::Verdict(percent < 1));
  return 0;
}
