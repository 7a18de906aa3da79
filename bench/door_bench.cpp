// The door as a process: CPU used while it waits at the command prompt, and the
// time from its start to the first byte on the caller's line against cat sending
// the prelude file to the same kind of line.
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

}  // namespace

int main() {
  vinta::testing::TempDir board;
  WriteBoard(board);

  PseudoTerminal modem;
  auto door = StartDoor(board, modem);
  modem.WaitFor("Press [ENTER] to Continue", 10);
  // Read only once the prompt has come, which leaves the door's start-up out of the difference.
  double before = vinta::testing::ProcessCpuSeconds(door->pid());
  modem.Drain(5);
  double idle_cpu = vinta::testing::ProcessCpuSeconds(door->pid()) - before;
  modem.HangUp();
  door->WaitExit(5);
  // Share of one core over the 5 seconds: 0.02 s of processor time gives 0.4%.
  const double percent = idle_cpu / 5 * 100;
  vinta::bench::PrintRow("door waiting 5 s at a prompt: processor time (% of a core)",
                         vinta::bench::Figure(percent, "%.3f"), "", "under 1", vinta::bench::Verdict(percent < 1));
  // Each run opens its own terminal and starts a new process; only the board directory is shared
  // between runs.
  const vinta::bench::Ratios first_byte = vinta::bench::AlternatePairs([&] { return DoorFirstByteSeconds(board); },
                                                                       [&] { return CatFirstByteSeconds(board); });
  vinta::bench::PrintReportedRow("door start-up to the first byte / cat of the prelude", first_byte);
  return 0;
}
