// The door asks a caller's terminal whether it shows UTF-8 (VINTA_CHARSET unset, so
// auto on standard input/output). Two emulated terminals answer its cursor report:
// a UTF-8 one, and a CP437 one (libvterm behind a CP437 decoding, as luit gives it).
// Both must show the list catalog's frame right.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "machine/utf8_codec.h"
#include "support/child_process.h"
#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/temp_dir.h"
#include "support/vterm_screen.h"

namespace vinta {
namespace {

// The demo board in board, with John Smith on COM1 at 2400 baud; graphics is his
// DORINFO colour line ("2" colour, "0" none).
void CopyDemoWithCaller(const testing::TempDir& board, const std::string& graphics) {
  std::filesystem::copy(VINTA_SOURCE_DIR "/demo", board.path(), std::filesystem::copy_options::recursive);
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", graphics, 45));
}

const std::string kCursorQuery = "\x1b[6n";

#ifdef VINTA_HAVE_VTERM

// The caller's terminal on the far end of the pty.
class CallerTerminal {
 public:
  CallerTerminal(testing::PseudoTerminal& line, bool utf8) : line_(line), utf8_(utf8) {}

  // Shows what arrives, answering cursor reports, until marker has arrived.
  bool WaitFor(const std::string& marker, double timeout_seconds = 10) {
    double deadline = testing::MonotonicSeconds() + timeout_seconds;
    while (testing::MonotonicSeconds() < deadline) {
      std::string arrived = line_.Receive(0.1);
      // Before the door has opened its side, the pty reports a hang-up at once.
      if (arrived.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      raw_ += arrived;
      Show();
      std::size_t at = raw_.find(marker, searched_);
      if (at != std::string::npos) {
        searched_ = at + marker.size();
        return true;
      }
    }
    return false;
  }
  void Type(const std::string& keys) { line_.Type(keys); }
  const testing::VtermScreen& screen() const { return screen_; }
  int queries() const { return queries_; }

 private:
  void Show() {
    for (;;) {
      std::size_t query = raw_.find(kCursorQuery, shown_);
      if (query == std::string::npos) break;
      Feed(raw_.substr(shown_, query - shown_));
      shown_ = query + kCursorQuery.size();
      ++queries_;
      line_.Type("\x1b[" + std::to_string(screen_.cursor_row()) + ";" + std::to_string(screen_.cursor_column()) + "R");
    }
    // A query may still be on its way: its first bytes wait.
    std::size_t keep = raw_.size() - shown_ >= 3 ? raw_.size() - 3 : shown_;
    if (raw_.find('\x1b', keep) == std::string::npos) keep = raw_.size();
    Feed(raw_.substr(shown_, keep - shown_));
    shown_ = keep;
  }
  void Feed(const std::string& bytes) {
    std::string decoded;
    if (utf8_) {
      decoded = bytes;
    } else {
      machine::AppendCp437AsUtf8(decoded, bytes);
    }
    std::string shown;
    for (char c : decoded) shown += c == '\f' ? std::string("\x1b[2J\x1b[H") : std::string(1, c);
    screen_.Feed(shown);
  }

  testing::PseudoTerminal& line_;
  bool utf8_;
  testing::VtermScreen screen_{25, 80};
  std::string raw_;
  std::size_t shown_ = 0;
  std::size_t searched_ = 0;
  int queries_ = 0;
};

bool ShowsRow(const testing::VtermScreen& screen, const std::string& text) {
  for (int row = 1; row <= screen.rows(); ++row)
    if (screen.RowText(row) == text) return true;
  return false;
}

std::string Repeated(const std::string& glyph, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += glyph;
  return text;
}

TEST(CharsetOnPty, AUtf8AndACp437TerminalBothSeeTheCatalogFrame) {
  const std::string banner = "   ╓" + Repeated("─", 23) + "  [  BBSVINTA ver 4.0  ]  " + Repeated("─", 23) + "╖";
  for (bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8 terminal" : "CP437 terminal");
    testing::TempDir board;
    CopyDemoWithCaller(board, "2");
    testing::PseudoTerminal line;
    testing::DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                              {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=stdio"},
                              line.device());
    CallerTerminal terminal(line, utf8);
    ASSERT_TRUE(terminal.WaitFor("Press [ENTER] to Continue"));
    EXPECT_EQ(terminal.queries(), 1);
    terminal.Type("\r");
    ASSERT_TRUE(terminal.WaitFor("Command? "));
    terminal.Type("S\r");
    ASSERT_TRUE(terminal.WaitFor("(Q)uit? "));
    EXPECT_TRUE(ShowsRow(terminal.screen(), banner)) << terminal.screen().RowText(2);
  }
}

#endif

// Only a caller in ANSI colour is asked; VINTA_CHARSET decides without asking.
TEST(CharsetOnPty, TheSettingAndTheCallersColourDecideWhetherToAsk) {
  struct Case {
    const char* what;
    std::string graphics;  // the DORINFO colour line: "2" colour, "0" none
    std::string charset;   // VINTA_CHARSET, empty for unset
    bool utf8;             // the frame goes out in UTF-8
  };
  const Case cases[] = {
      {"auto, a caller without colour gets CP437", "0", "", false},
      {"utf8 without asking", "0", "utf8", true},
      {"cp437 without asking", "2", "cp437", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir board;
    CopyDemoWithCaller(board, c.graphics);
    std::vector<std::string> environment = {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=stdio"};
    if (!c.charset.empty()) environment.push_back("VINTA_CHARSET=" + c.charset);
    testing::PseudoTerminal line;
    testing::DoorProcess door(VINTA_BINARY, {"1"}, board.path(), environment, line.device());
    ASSERT_TRUE(line.WaitFor("Press [ENTER] to Continue"));
    line.Type("\r");
    ASSERT_TRUE(line.WaitFor("Command? "));
    line.Type("S\r");
    ASSERT_TRUE(line.WaitFor("(Q)uit? "));
    EXPECT_EQ(line.received().find(kCursorQuery), std::string::npos);
    EXPECT_EQ(line.received().find("╓──") != std::string::npos, c.utf8);
    EXPECT_EQ(line.received().find("\xd6\xc4\xc4") != std::string::npos, !c.utf8);
  }
}

// FF alone clears a DOS terminal; an xterm's kin takes it for a line feed and is
// homed and erased with ANSI as well: a terminal that the probe finds showing UTF-8,
// and every terminal under VINTA_CLEAR=ansi. The answers to the probe are typed by
// hand: column 2 is a UTF-8 terminal, column 3 a CP437 one.
TEST(CharsetOnPty, TheScreenIsClearedWithAnsiWhereFfIsNotEnough) {
  struct Case {
    const char* what;
    std::string graphics;    // the DORINFO colour line: "2" colour (probed), "0" none
    std::string answer;      // the cursor report typed at the probe, empty for none asked
    std::string clear;       // VINTA_CLEAR, empty for unset
    bool ansi;
  };
  const Case cases[] = {
      {"a UTF-8 terminal", "2", "\x1b[1;2R", "", true},
      {"a CP437 terminal", "2", "\x1b[1;3R", "", false},
      {"a caller not asked", "0", "", "", false},
      {"a caller not asked, under VINTA_CLEAR=ansi", "0", "", "ansi", true},
      {"a CP437 terminal, under VINTA_CLEAR=ansi", "2", "\x1b[1;3R", "ansi", true},
  };
  const std::string ansi_clear = "\f\x1b[H\x1b[2J";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir board;
    CopyDemoWithCaller(board, c.graphics);
    std::vector<std::string> environment = {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=stdio"};
    if (!c.clear.empty()) environment.push_back("VINTA_CLEAR=" + c.clear);
    testing::PseudoTerminal line;
    testing::DoorProcess door(VINTA_BINARY, {"1"}, board.path(), environment, line.device());
    if (!c.answer.empty()) {
      ASSERT_TRUE(line.WaitFor(kCursorQuery));
      line.Type(c.answer);
    }
    ASSERT_TRUE(line.WaitFor("Press [ENTER] to Continue"));
    const std::string& sent = line.received();
    EXPECT_NE(sent.find('\f'), std::string::npos);
    EXPECT_EQ(sent.find(ansi_clear) != std::string::npos, c.ansi);
    EXPECT_EQ(sent.find("\x1b[2J") != std::string::npos, c.ansi) << "no erase without its FF";
  }
}

// A catalog saved by a UTF-8 editor: the real program shows a CP437 caller its CP437
// and a UTF-8 caller the characters the sysop wrote, never the UTF-8 bytes as CP437.
TEST(CharsetOnPty, ACatalogInUtf8ReachesEitherCallerAsWritten) {
  struct Case {
    const char* charset;
    std::string shown;
  };
  const Case cases[] = {{"utf8", "Café boards ─ East"}, {"cp437", "Caf\x82 boards \xc4 East"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset);
    testing::TempDir board;
    CopyDemoWithCaller(board, "2");
    board.Write("VINTA.BBS", "33,46,\"USBBS.LST\",\"Café boards ─ East\"\r\n");
    testing::PseudoTerminal line;
    testing::DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                              {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=stdio",
                               std::string("VINTA_CHARSET=") + c.charset},
                              line.device());
    ASSERT_TRUE(line.WaitFor("Press [ENTER] to Continue"));
    line.Type("\r");
    ASSERT_TRUE(line.WaitFor("Command? "));
    line.Type("S\r");
    ASSERT_TRUE(line.WaitFor("(Q)uit? "));
    EXPECT_NE(line.received().find(c.shown), std::string::npos);
  }
}

}  // namespace
}  // namespace vinta
