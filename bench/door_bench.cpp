// The door as a process: CPU used while it waits at the command prompt, the time
// from its start to the first byte on the caller's line against cat sending the
// prelude file to the same kind of line, and a key's echo at a prompt against cat
// echoing on the same kind of line.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "paired_runs.h"
#include "support/child_process.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"

namespace {

using vinta::testing::DoorProcess;
using vinta::testing::MonotonicSeconds;
using vinta::testing::PseudoTerminal;

// Lays out the files the door starts from. The prelude repeats one line twenty times, and
// CatFirstByteSeconds looks for the opening words of that line, so the two must change together.
void WriteBoard(const vinta::testing::TempDir& board) {
  board.Write("VINTA1.DEF", vinta::testing::NodeConfigLine(2));
  board.Write("BOARD/DORINFO1.DEF",
              vinta::testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45));
  board.Write("VINTA.MEN", "The menu\r\n");
  std::string prelude;
  for (int i = 0; i < 20; ++i) prelude += "A line of the prelude screen, as a sysop would write one.\r\n";
  board.Write("VINTA.PRE", prelude);
}

// The environment points drive C at the board directory and COM1 at the pty's device, so the door
// under test talks to the modem object of the caller.
std::unique_ptr<DoorProcess> StartDoor(const vinta::testing::TempDir& board, const PseudoTerminal& modem) {
  return std::make_unique<DoorProcess>(
      VINTA_BINARY, std::vector<std::string>{"1"}, board.path(),
      std::vector<std::string>{"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_COM1=" + modem.device()});
}

double DoorFirstByteSeconds(const vinta::testing::TempDir& board) {
  PseudoTerminal modem;
  double start = MonotonicSeconds();
  auto door = StartDoor(board, modem);
  // The marker is a string of one NUL byte. It is built by count because a plain "\0" literal
  // would convert to an empty string.
  modem.WaitFor(std::string(1, '\0'), 10);
  // The time is taken before the hang-up, so the door's shutdown is not in the figure.
  double elapsed = MonotonicSeconds() - start;
  modem.HangUp();
  door->WaitExit(5);
  return elapsed;
}

double CatFirstByteSeconds(const vinta::testing::TempDir& board) {
  PseudoTerminal modem;
  double start = MonotonicSeconds();
  DoorProcess cat("/bin/cat", {board.Path("VINTA.PRE")}, board.path(), {}, modem.device());
  // Waits for the first words of the prelude, not its end, to match the first-byte wait on the
  // door's side.
  modem.WaitFor("A line", 10);
  double elapsed = MonotonicSeconds() - start;
  cat.WaitExit(5);
  return elapsed;
}

// The seconds a process has spent on a processor, to the nanosecond (the kernel's
// scheduler statistics; the clock ticks of /proc/<pid>/stat are too coarse for a key).
double ProcessorSeconds(int pid) {
  std::FILE* stats = std::fopen(("/proc/" + std::to_string(pid) + "/schedstat").c_str(), "r");
  unsigned long long nanoseconds = 0;
  if (stats == nullptr || std::fscanf(stats, "%llu", &nanoseconds) != 1) {
    std::fprintf(stderr, "door_bench: no scheduler statistics for process %d\n", pid);
    std::exit(1);
  }
  std::fclose(stats);
  return nanoseconds / 1e9;
}

// What a run of echoed keys is measured by, per key: the time the caller waits for
// each echo, or the processor time that the echoing process spends on it.
enum class EchoMeasure { kRoundTrip, kProcessorTime };

// Keys typed one at a time at the caller's end, each once the one before has come
// back. Nothing but the echo comes meanwhile.
double EchoPerKey(const PseudoTerminal& line, int echoing_pid, EchoMeasure measure) {
  constexpr int kKeys = 500;
  const int caller = line.peer_fd();
  const double start = MonotonicSeconds();
  const double processor_start = ProcessorSeconds(echoing_pid);
  for (int key = 0; key < kKeys; ++key) {
    if (write(caller, "a", 1) != 1) std::exit(1);
    for (char echoed = 0; echoed != 'a';) {
      pollfd ready{caller, POLLIN, 0};
      if (poll(&ready, 1, 5000) != 1 || read(caller, &echoed, 1) != 1) {
        std::fprintf(stderr, "door_bench: key %d never came back\n", key);
        std::exit(1);
      }
    }
  }
  if (measure == EchoMeasure::kProcessorTime)
    return (ProcessorSeconds(echoing_pid) - processor_start) / kKeys;
  return (MonotonicSeconds() - start) / kKeys;
}

double DoorEcho(const vinta::testing::TempDir& board, EchoMeasure measure) {
  PseudoTerminal modem;
  auto door = StartDoor(board, modem);
  modem.WaitFor("Press [ENTER] to Continue", 10);
  const double per_key = EchoPerKey(modem, door->pid(), measure);
  modem.HangUp();
  door->WaitExit(5);
  return per_key;
}

// cat reads the line and writes what it read back to it, a key at a time. The
// bench holds the device open, so that a key typed before cat has opened it stays.
double CatEcho(const vinta::testing::TempDir& board, EchoMeasure measure) {
  PseudoTerminal::Options held;
  held.hold_device = true;
  PseudoTerminal modem(held);
  // Its complaint about the hang-up that ends it is no figure.
  DoorProcess cat("/bin/cat", {}, board.path(), {},
                  DoorProcess::Streams{.stdio_device = modem.device(), .stderr_file = "/dev/null"});
  const double per_key = EchoPerKey(modem, cat.pid(), measure);
  modem.HangUp();
  cat.WaitExit(5);
  return per_key;
}

}  // namespace

int main() {
  vinta::testing::TempDir board;
  WriteBoard(board);

  PseudoTerminal modem;
  auto door = StartDoor(board, modem);
  modem.WaitFor("Press [ENTER] to Continue", 10);
  double before = vinta::testing::ProcessCpuSeconds(door->pid());
  modem.Drain(5);
  double idle_cpu = vinta::testing::ProcessCpuSeconds(door->pid()) - before;
  modem.HangUp();
  door->WaitExit(5);
  const double percent = idle_cpu / 5 * 100;
  vinta::bench::PrintRow("door waiting 5 s at a prompt: processor time (% of a core)",
                         vinta::bench::Figure(percent, "%.3f"), "", "under 1", vinta::bench::Verdict(percent < 1));
  // A start takes milliseconds, which the machine's other work blurs: more pairs.
  constexpr int kStartPairs = 25;
  const vinta::bench::Ratios first_byte = vinta::bench::AlternatePairs(
      [&] { return DoorFirstByteSeconds(board); }, [&] { return CatFirstByteSeconds(board); }, kStartPairs);
  vinta::bench::PrintRatioRow("start-up to the first byte / cat of the prelude", first_byte, 1.3);
  for (EchoMeasure measure : {EchoMeasure::kRoundTrip, EchoMeasure::kProcessorTime}) {
    const vinta::bench::Ratios echo = vinta::bench::AlternatePairs([&] { return DoorEcho(board, measure); },
                                                                   [&] { return CatEcho(board, measure); });
    if (measure == EchoMeasure::kRoundTrip)
      vinta::bench::PrintRatioRow("keystroke echo at a prompt / cat echoing on the same line", echo, 1.3);
    else
      vinta::bench::PrintReportedRow("  its processor time per key / cat's", echo);
  }
  return 0;
}
