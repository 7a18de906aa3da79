/*
 * Runs LocalTerminal against a pseudo-terminal whose far side plays the person at the screen: it
 * types, reads what was painted, changes the window size, stalls or hangs up. Frames start in a
 * VideoMemory, often filled through a Console, and Render sends them to the device. Where vterm is
 * built in, the received bytes are fed to an emulated screen and compared as text, colours and
 * cursor position. A terminal that cannot be used turns headless, usually with the reason in
 * problem(), and the tests go on calling it in that state.
 */
#include "platform/local_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "machine/console.h"
#include "platform/caller_line.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"
#include "support/vterm_screen.h"

namespace vinta::platform {
namespace {

using testing::PseudoTerminal;

// The next key, waiting as a door would: on the descriptor, no longer than the
// decoder's pending wait.
machine::PcKey WaitForKey(LocalTerminal& terminal) {
  // The deadline bounds a test whose key never comes: it then gets the empty key and fails its
  // comparison instead of hanging.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    machine::PcKey key = terminal.Poll();
    if (key.kind != machine::KeyKind::kNone) return key;
    int pending = terminal.PendingMilliseconds();
    pollfd input{terminal.InputDescriptor(), POLLIN, 0};
    // A negative pending time becomes 100 ms, so the deadline is looked at regularly. A lone
    // Escape depends on the pending time, as no further byte arrives to wake the poll. Headless
    // passes no descriptors, which makes this a plain sleep.
    poll(&input, terminal.headless() ? 0 : 1, pending >= 0 ? pending : 100);
  }
  return machine::PcKey{};
}

// Modes belong to the device and not to a descriptor, so the test's own descriptor shows what
// LocalTerminal set through another one.
termios ModesOf(int descriptor) {
  termios modes{};
  EXPECT_EQ(tcgetattr(descriptor, &modes), 0);
  return modes;
}

TEST(LocalTerminal, NoneIsHeadless) {
  LocalTerminal terminal(std::string("none"), -1);
  EXPECT_TRUE(terminal.headless());
  EXPECT_EQ(terminal.InputDescriptor(), -1);
  EXPECT_EQ(terminal.problem(), "");
  EXPECT_EQ(terminal.Poll(), machine::PcKey{});
  // Nothing is asserted here: it is enough that drawing and ringing return without a descriptor to
  // write to.
  machine::VideoMemory video;
  terminal.Render(video);
  terminal.Bell();
}

TEST(LocalTerminal, ANamedTerminalThatCannotServeIsHeadlessWithTheReason) {
  PseudoTerminal pty({.raw = false, .hold_device = true});
  // The first device is a working terminal and is refused only because the caller's line is open
  // on it. The other two pass -1, for no caller's line, and fail on their own account.
  const struct {
    std::string setting;
    int caller_line;
    const char* reason;
  } cases[] = {
      {pty.device(), pty.device_fd(), "caller's line"},
      {"/nonexistent/tty9", -1, "No such file"},
      {"/dev/null", -1, "not a terminal"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.setting);
    LocalTerminal terminal(test.setting, test.caller_line);
    EXPECT_TRUE(terminal.headless());
    EXPECT_NE(terminal.problem().find(test.reason), std::string::npos) << terminal.problem();
  }
}

TEST(LocalTerminal, RawWhileOpenAndRestoredOnClose) {
  PseudoTerminal pty({.raw = false, .hold_device = true});
  termios before = ModesOf(pty.device_fd());
  LocalTerminal terminal(pty.device(), -1);
  ASSERT_FALSE(terminal.headless()) << terminal.problem();
  termios raw = ModesOf(pty.device_fd());
  // With these off, keys come unechoed, one by one, and Ctrl-C is a byte instead of a signal.
  // Without ICRNL, Enter stays 13, and without IXON, Ctrl-S and Ctrl-Q arrive as keys.
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(pty.ReceiveBurst(0.2), "") << "nothing is written before the first frame";
  machine::VideoMemory video;
  terminal.Render(video);
  // Leaving the alternate screen would take the last frame out of sight, so it must not be
  // entered.
  EXPECT_EQ(pty.ReceiveBurst(1).find("\x1b[?1049h"), std::string::npos) << "not the alternate screen";
  terminal.Close();
  // The bytes compared at the end hold the closing sequence once, so a second Close must write
  // nothing.
  terminal.Close();
  termios after = ModesOf(pty.device_fd());
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  // The screen drawn was empty: the shell carries on at its top.
  EXPECT_EQ(pty.ReceiveBurst(1), "\x1b[0m\x1b[?25h\x1b[1;1H");
  EXPECT_TRUE(terminal.headless());
}

// The caller's line named by another name (a symlink) is the same device: the
// terminal lets go of it with its modes as found and nothing written to it.
TEST(LocalTerminal, LetsGoOfTheCallersLineByWhateverName) {
  PseudoTerminal pty({.raw = false, .hold_device = true});
  // A second, unrelated device shows that the terminal is kept when the caller's line is somewhere
  // else.
  PseudoTerminal other({.raw = false});
  testing::TempDir links;
  const std::string link = links.Path("modem");
  std::filesystem::create_symlink(pty.device(), link);
  termios before = ModesOf(pty.device_fd());
  // The link is tried on either side, once for the terminal and once for the line, so a comparison
  // of names would miss both cases.
  const struct {
    std::string setting;
    std::string line;
  } cases[] = {{link, pty.device()}, {pty.device(), link}};
  auto device_line = [](const std::string& device) {
    LineChoice choice;
    choice.kind = LineKind::kDevice;
    choice.device = device;
    return choice;
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.setting + " with the line on " + test.line);
    LocalTerminal terminal(test.setting, -1);
    ASSERT_FALSE(terminal.headless()) << terminal.problem();
    terminal.LetGoIfCallerLine(LineDevices(device_line(other.device())));
    EXPECT_FALSE(terminal.headless());
    terminal.LetGoIfCallerLine(LineDevices(device_line(test.line)));
    EXPECT_TRUE(terminal.headless());
    EXPECT_NE(terminal.problem().find("caller's line"), std::string::npos) << terminal.problem();
    EXPECT_EQ(ModesOf(pty.device_fd()).c_lflag, before.c_lflag);
    // Drawing and closing after the terminal was let go must not reach the caller, not even with
    // the closing sequence.
    machine::VideoMemory video;
    terminal.Render(video);
    terminal.Close();
    EXPECT_EQ(pty.ReceiveBurst(0.2), "");
  }
}

#ifdef VINTA_HAVE_VTERM
TEST(LocalTerminal, RendersTheScreenThenOnlyWhatChanged) {
  PseudoTerminal pty({.raw = false});
  pty.SetWindowSize(30, 100);
  LocalTerminal terminal(pty.device(), -1);
  ASSERT_FALSE(terminal.headless()) << terminal.problem();
  testing::VtermScreen screen(30, 100);
  machine::VideoMemory video;
  machine::Console console(video);
  // Colours change numbering on the way out, because the PC counts blue as 1 and red as 4 while
  // ANSI has them the other way round. Yellow on blue, 14 on 1, therefore arrives as 11 on 4.
  console.SetColour(14, 1);
  console.Write("\xc9\xcd\xbb Caller\r\n");
  console.PutAt(25, 1, "Status line", 0x70);
  terminal.Render(video);
  screen.Feed(pty.ReceiveBurst(1));
  EXPECT_EQ(screen.RowText(1), "╔═╗ Caller");
  EXPECT_EQ(screen.RowText(25), "Status line");
  EXPECT_EQ(screen.Foreground(1, 1), 11);
  EXPECT_EQ(screen.Background(1, 1), 4);
  // Write ended row 1 with a new line, and PutAt on row 25 left the cursor alone, so it stands on
  // row 2.
  EXPECT_EQ(screen.cursor_row(), 2);

  // The memory is unchanged and the cursor has not moved, so this frame costs no bytes at all.
  terminal.Render(video);
  EXPECT_EQ(pty.ReceiveBurst(0.1), "");

  console.Write("next");
  terminal.Render(video);
  std::string update = pty.ReceiveBurst(1);
  // A full repaint covers 2000 cells; under 40 bytes leaves room for the four new letters and a
  // few control sequences.
  EXPECT_LT(update.size(), 40u);
  screen.Feed(update);
  EXPECT_EQ(screen.RowText(2), "next");
  EXPECT_EQ(screen.cursor_column(), 5);
}
#endif

#ifdef VINTA_HAVE_VTERM
// The door's last words stay in sight: the shell carries on below the last row
// that shows anything.
TEST(LocalTerminal, TheShellCarriesOnBelowWhatTheScreenShowedLast) {
  struct Case {
    const char* name;
    int row;  // a row with text on it, 0 for none
    int cursor_row;
    int row_of_text;  // where the text is afterwards
  };
  // The cursor ends on the row after the text, so row 12 gives 13. Row 25 has none below it: one
  // scroll moves the text to row 24 and leaves the cursor on row 25.
  const Case cases[] = {
      {"an empty screen", 0, 1, 0},
      {"words on row 1", 1, 2, 1},
      {"words on row 12", 12, 13, 12},
      {"the status row in use: one new line", 25, 25, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal pty({.raw = false});
    LocalTerminal terminal(pty.device(), -1);
    ASSERT_FALSE(terminal.headless()) << terminal.problem();
    testing::VtermScreen screen(25, 80);
    machine::VideoMemory video;
    machine::Console console(video);
    if (c.row > 0) console.PutAt(c.row, 1, "Last words", 7);
    // The cursor is parked away from the text, so the closing position has to come from what the
    // rows show and not from where the cursor was.
    console.Locate(5, 40);
    terminal.Render(video);
    terminal.Close();
    screen.Feed(pty.ReceiveBurst(1));
    EXPECT_EQ(screen.cursor_row(), c.cursor_row);
    EXPECT_EQ(screen.cursor_column(), 1);
    if (c.row > 0) {
      EXPECT_EQ(screen.RowText(c.row_of_text), "Last words");
    }
  }
}

TEST(LocalTerminal, AWindowOf24RowsKeepsTheStatusLineOnItsLastRowAndFollowsAResize) {
  PseudoTerminal pty({.raw = false});
  pty.SetWindowSize(24, 80);
  LocalTerminal terminal(pty.device(), -1);
  ASSERT_FALSE(terminal.headless()) << terminal.problem();
  machine::VideoMemory video;
  machine::Console console(video);
  for (int row = 1; row <= 24; ++row) console.PutAt(row, 1, "Row " + std::to_string(row), 0x07);
  console.PutAt(25, 1, "John Smith                     BBSVINTA", 0x70);
  terminal.Render(video);
  testing::VtermScreen small(24, 80);
  small.Feed(pty.ReceiveBurst(1));
  // Row r of the memory appears on window row r - 1: 3 on 2, 24 on 23 and 25 on 24. Row 1 finds no
  // place, and the notice covers where row 2 would be.
  EXPECT_EQ(small.RowText(1), "Enlarge this window to 25 rows to see the whole screen");
  EXPECT_EQ(small.RowText(2), "Row 3");
  EXPECT_EQ(small.RowText(23), "Row 24") << "More prompts and input stay whole";
  EXPECT_EQ(small.RowText(24), "John Smith                     BBSVINTA");

  // A later change has to go through the same shift as the first paint: row 24 is updated on
  // window row 23.
  console.PutAt(24, 1, "More [Y]es,(N)o,(NS)? ", 0x0F);
  terminal.Render(video);
  small.Feed(pty.ReceiveBurst(1));
  EXPECT_EQ(small.RowText(23), "More [Y]es,(N)o,(NS)?");
  EXPECT_EQ(small.RowText(24), "John Smith                     BBSVINTA");

  pty.SetWindowSize(25, 80);
  // Render finds the new size by itself. The memory is the same as before, so the fresh screen
  // below fills up only if everything is painted again.
  terminal.Render(video);
  testing::VtermScreen whole(25, 80);
  whole.Feed(pty.ReceiveBurst(1));
  EXPECT_EQ(whole.RowText(1), "Row 1");
  EXPECT_EQ(whole.RowText(25), "John Smith                     BBSVINTA");
}
#endif

// A screen whose every cell changes from one frame to the next, in alternating
// colours, so that each frame costs the terminal many bytes.
void PaintFrame(machine::Console& console, int frame) {
  std::string letter(1, static_cast<char>('A' + frame % 26));
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The frame number is part of the sum, so each cell swaps its colours from one frame to the
      // next as well as its letter.
      std::uint8_t attribute = (row + column + frame) % 2 ? 0x1e : 0x4f;
      console.PutAt(row, column, letter, attribute);
    }
  }
}

// Nobody reads the sysop's terminal: the renders never wait for it, and once it is
// read again it catches up with the last frame, its escape sequences whole.
TEST(LocalTerminal, AStuckTerminalNeverHoldsUpTheRendersAndCatchesUpLater) {
  PseudoTerminal pty;
  LocalTerminal terminal(pty.device(), -1);
  ASSERT_FALSE(terminal.headless()) << terminal.problem();
  machine::VideoMemory video;
  machine::Console console(video);
  auto start = std::chrono::steady_clock::now();
  // Nothing reads the other side during these frames, so the device's buffer fills and the rest
  // has to be kept back.
  for (int frame = 0; frame < 40; ++frame) {
    PaintFrame(console, frame);
    terminal.Render(video);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_GE(terminal.UnsentDescriptor(), 0) << "the terminal filled up";
  EXPECT_LT(seconds, 5) << "a render waited for the terminal";

  std::string shown;
  // Each round makes room by reading, and Render then sends more of what was held back although
  // the memory has not changed. The limit of 100 rounds ends the loop if it never catches up.
  for (int rounds = 0; rounds < 100 && terminal.UnsentDescriptor() >= 0; ++rounds) {
    shown += pty.ReceiveBurst(1);
    terminal.Render(video);
  }
  EXPECT_EQ(terminal.UnsentDescriptor(), -1);
  // The last Render may have written after the last read, so its bytes are still to be collected.
  shown += pty.ReceiveBurst(1);
#ifdef VINTA_HAVE_VTERM
  testing::VtermScreen screen(25, 80);
  screen.Feed(shown);
  // The last frame is number 39, and 39 % 26 = 13 is the letter N.
  EXPECT_EQ(screen.RowText(1), std::string(80, 'N'));
  EXPECT_EQ(screen.RowText(25), std::string(80, 'N'));
  // For this cell 1 + 1 + 39 = 41 is odd, which picks 0x1e. Its background is the PC's 1, blue,
  // which is ANSI 4.
  EXPECT_EQ(screen.Background(1, 1), 4) << "cell 1,1 of the last frame: yellow on blue";
#endif
}

// The door's end waits for a stuck terminal only while it takes something: one
// that takes nothing for the grace is let go, put back as it was found.
TEST(LocalTerminal, FinishLetsGoOfATerminalThatTakesNothingForTheGrace) {
  PseudoTerminal pty({.raw = false, .hold_device = true});
  const termios before = ModesOf(pty.device_fd());
  LocalTerminal terminal(pty.device(), -1);
  ASSERT_FALSE(terminal.headless()) << terminal.problem();
  machine::VideoMemory video;
  machine::Console console(video);
  // Painting stops as soon as some output could not be sent, the state in which Finish has
  // something to wait for.
  for (int frame = 0; frame < 40 && terminal.UnsentDescriptor() < 0; ++frame) {
    PaintFrame(console, frame);
    terminal.Render(video);
  }
  ASSERT_GE(terminal.UnsentDescriptor(), 0) << "the terminal filled up";
  // Nobody reads meanwhile, so the terminal takes nothing for the whole 0.2 seconds.
  terminal.Finish(video, 0.2);
  EXPECT_TRUE(terminal.headless());
  EXPECT_EQ(ModesOf(pty.device_fd()).c_lflag, before.c_lflag);
}

TEST(LocalTerminal, AResizedTerminalIsPaintedAgain) {
  PseudoTerminal pty({.raw = false});
  LocalTerminal terminal(pty.device(), -1);
  machine::VideoMemory video;
  terminal.Render(video);
  // The first paint is read away, so the clear-screen sequence found later can only come from the
  // resize.
  pty.ReceiveBurst(1);
  pty.SetWindowSize(40, 120);
  terminal.Render(video);
  EXPECT_NE(pty.ReceiveBurst(1).find("\x1b[2J"), std::string::npos);
}

TEST(LocalTerminal, KeysArriveAsPcKeys) {
  PseudoTerminal pty({.raw = false});
  LocalTerminal terminal(pty.device(), -1);
  ASSERT_FALSE(terminal.headless()) << terminal.problem();
  // Four keys arrive in one burst and must come out one at a time and in order. The DEL byte 0x7f
  // that terminals send for Backspace becomes the PC's 8.
  pty.Type("\x1b[21~\x03\x7f\r");
  EXPECT_EQ(WaitForKey(terminal), (machine::PcKey{machine::KeyKind::kExtended, machine::scan::kF10}));
  EXPECT_EQ(WaitForKey(terminal), (machine::PcKey{machine::KeyKind::kCharacter, 3}));  // Ctrl-C is a key: no signal
  EXPECT_EQ(WaitForKey(terminal), (machine::PcKey{machine::KeyKind::kCharacter, 8}));
  EXPECT_EQ(WaitForKey(terminal), (machine::PcKey{machine::KeyKind::kCharacter, 13}));
  // Escape is typed alone and last: it could also begin a sequence, so it counts as key 27 only if
  // nothing follows it.
  pty.Type("\x1b");
  EXPECT_EQ(WaitForKey(terminal), (machine::PcKey{machine::KeyKind::kCharacter, 27}));
}

TEST(LocalTerminal, CarriesOnHeadlessWhenTheTerminalGoesAway) {
  PseudoTerminal pty({.raw = false});
  LocalTerminal terminal(pty.device(), -1);
  ASSERT_FALSE(terminal.headless()) << terminal.problem();
  // The loss may show when Render writes or when Poll reads, so headless() is checked only after
  // both have been called.
  pty.HangUp();
  machine::VideoMemory video;
  terminal.Render(video);
  EXPECT_EQ(terminal.Poll(), machine::PcKey{});
  EXPECT_TRUE(terminal.headless());
  EXPECT_EQ(terminal.InputDescriptor(), -1);
  EXPECT_NE(terminal.problem(), "");
  terminal.Render(video);
  terminal.Close();
}

// Without VINTA_LOCAL the door takes its controlling terminal, which needs a
// session of its own to try: the child reports through its exit code.
TEST(LocalTerminal, UnsetMeansTheControllingTerminalUnlessItIsTheCallersLine) {
  PseudoTerminal pty({.raw = false});
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only the leader of a session without a controlling terminal gets one by opening a device, so
    // this must come before the open.
    setsid();
    int line = open(pty.device().c_str(), O_RDWR);  // becomes the controlling terminal
    // Each failed check sets its own bit, so an exit code of 6 means that the second and third
    // checks failed.
    int result = 0;
    {
      // The controlling terminal is the caller's line here. Nobody asked for it by name, so the
      // door is headless without a problem to report.
      LocalTerminal same(std::nullopt, line);
      if (!same.headless() || !same.problem().empty()) result |= 1;
    }
    {
      LocalTerminal other(std::nullopt, -1);
      if (other.headless()) result |= 2;
    }
    {
      // An empty setting counts as unset and does not name a device.
      LocalTerminal empty(std::string(), -1);
      if (empty.headless()) result |= 4;
    }
    // Unlike exit, this skips the exit handlers and the buffered output that the child copied from
    // the test process.
    _exit(result);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace vinta::platform
