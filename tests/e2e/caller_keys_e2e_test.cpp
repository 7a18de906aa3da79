// What a remote caller's terminal sends for its keys, on every kind of line the
// real door serves: the sequences of cursor and function keys, Enter as a lone LF,
// and a cursor position report that comes after the charset question gave up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "support/door_process.h"
#include "support/door_scenario.h"
#include "support/pseudo_terminal.h"
#include "support/socket_peer.h"
#include "support/temp_dir.h"

namespace vinta {
namespace {

using testing::DoorProcess;
using testing::PseudoTerminal;
using testing::SocketPeer;

enum class LineKind { kSerial, kStdio, kTelnet, kTcp };

const char* NameOf(LineKind kind) {
  switch (kind) {
    case LineKind::kSerial: return "serial port";
    case LineKind::kStdio: return "standard input and output";
    case LineKind::kTelnet: return "telnet socket";
    case LineKind::kTcp: return "tcp: connection";
  }
  return "";
}

// The caller's end of the door's line, whatever kind it is.
class Caller {
 public:
  Caller(LineKind kind, const std::string& board) {
    std::vector<std::string> environment = {"VINTA_DRIVE_C=" + board, "VINTA_LOCAL=none"};
    switch (kind) {
      case LineKind::kSerial:
        pty_ = std::make_unique<PseudoTerminal>();
        environment.push_back("VINTA_COM1=" + pty_->device());
        door_ = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board, environment);
        break;
      case LineKind::kStdio:
        pty_ = std::make_unique<PseudoTerminal>();
        environment.push_back("VINTA_LINE=stdio");
        door_ = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board, environment,
                                              pty_->device());
        break;
      case LineKind::kTelnet: {
        testing::SocketPair sockets;
        environment.push_back("VINTA_LINE=telnet");
        door_ = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board, environment,
                                              DoorProcess::Streams{.stdio_descriptor = sockets.door});
        close(sockets.door);
        peer_ = std::make_unique<SocketPeer>(sockets.peer);
        break;
      }
      case LineKind::kTcp: {
        testing::TcpListener board_port;
        environment.push_back("VINTA_LINE=tcp:" + std::to_string(board_port.port()));
        door_ = std::make_unique<DoorProcess>(VINTA_BINARY, std::vector<std::string>{"1"}, board, environment);
        peer_ = std::make_unique<SocketPeer>(board_port.Accept(10));
        break;
      }
    }
  }
  void Type(std::string_view bytes) { pty_ ? pty_->Type(bytes) : peer_->Type(bytes); }
  bool WaitFor(std::string_view marker) { return pty_ ? pty_->WaitFor(marker) : peer_->WaitFor(marker); }
  const std::string& received() const { return pty_ ? pty_->received() : peer_->received(); }
  DoorProcess& door() { return *door_; }

 private:
  std::unique_ptr<PseudoTerminal> pty_;
  std::unique_ptr<SocketPeer> peer_;
  std::unique_ptr<DoorProcess> door_;
};

constexpr LineKind kEveryLine[] = {LineKind::kSerial, LineKind::kStdio, LineKind::kTelnet, LineKind::kTcp};
const std::string kPrompt = "Enter BBSVINTA Command? \x1b[0m";
const std::string kQuit = "Returning you to Test Board....";
// The x, its erasure, the q and the Enter, which ends the line in the colours of
// the next one.
const std::string kEchoed = "x\b \bq\x1b[37;40m\r\n";

class CallerKeys : public ::testing::Test {
 protected:
  CallerKeys() {
    board.Write("VINTA1.DEF", testing::NodeConfigLine(2));
    board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "19200 BAUD,N,8,1", "2", 45));
    board.Write("VINTA.MEN", "The menu\r\n");
  }
  // How many times the command prompt was shown.
  static std::size_t Prompts(const std::string& received) {
    std::size_t count = 0;
    for (std::size_t at = received.find(kPrompt); at != std::string::npos; at = received.find(kPrompt, at + 1)) ++count;
    return count;
  }

  testing::TempDir board;
};

// Up, Down, Ctrl-Right and a bracketed paste's markers are keys the prompt has no
// use for; Delete erases as Backspace does. Only the x, its erasure and the q are
// echoed, so the line is "Q" and the door quits.
TEST_F(CallerKeys, KeySequencesAreNeverEchoedNorTypedAndDeleteErases) {
  for (LineKind kind : kEveryLine) {
    SCOPED_TRACE(NameOf(kind));
    Caller caller(kind, board.path());
    ASSERT_TRUE(caller.WaitFor(kPrompt));
    caller.Type("x\x1b[3~\x1b[A\x1bOB\x1b[1;5C\x1b[200~q\x1b[201~\r");
    ASSERT_TRUE(caller.WaitFor(kQuit));
    EXPECT_NE(caller.received().find(kPrompt + kEchoed), std::string::npos);
    EXPECT_EQ(caller.door().WaitExit(5), 0);
  }
}

// Keys typed one at a time, each as the echo of the one before arrives, so that it
// lands while the door writes that echo or goes back to waiting: each is still read.
TEST_F(CallerKeys, AKeyTypedAsTheLastOneIsEchoedIsStillRead) {
  for (LineKind kind : kEveryLine) {
    SCOPED_TRACE(NameOf(kind));
    Caller caller(kind, board.path());
    ASSERT_TRUE(caller.WaitFor(kPrompt));
    caller.Type("x");
    ASSERT_TRUE(caller.WaitFor("x"));
    caller.Type("\b");
    ASSERT_TRUE(caller.WaitFor("\b \b"));
    caller.Type("q");
    caller.Type("\r");
    ASSERT_TRUE(caller.WaitFor(kQuit));
    EXPECT_NE(caller.received().find(kPrompt + kEchoed), std::string::npos);
    EXPECT_EQ(caller.door().WaitExit(5), 0);
  }
}

// A telnet client's key may reach the door in pieces. Each piece is followed by a
// timing mark, which the door refuses once it has read the piece: the sequence is
// then surely read across several reads.
TEST_F(CallerKeys, ASequenceSplitAcrossTelnetReadsIsStillOneKey) {
  const std::string timing_mark = "\xff\xfd\x06";
  const std::string refused = "\xff\xfc\x06";
  Caller caller(LineKind::kTelnet, board.path());
  ASSERT_TRUE(caller.WaitFor(kPrompt));
  for (std::string piece : {"x\x1b[", "3", "~\x1b", "O", "B\x1b[1;", "5", "C"}) {
    caller.Type(piece + timing_mark);
    ASSERT_TRUE(caller.WaitFor(refused)) << piece;
  }
  caller.Type("q\r");
  ASSERT_TRUE(caller.WaitFor(kQuit));
  std::string shown = caller.received();
  for (std::size_t at = shown.find(refused); at != std::string::npos; at = shown.find(refused)) shown.erase(at, 3);
  EXPECT_NE(shown.find(kPrompt + kEchoed), std::string::npos);
  EXPECT_EQ(caller.door().WaitExit(5), 0);
}

// A board may pass on a key's sequence cut short (ESC [1 of Ctrl-Right's ESC [1;5C).
// The q the caller types next, at human speed, is his q and quits.
TEST_F(CallerKeys, AKeyTypedAfterASequenceCutShortIsTheCallers) {
  for (LineKind kind : kEveryLine) {
    SCOPED_TRACE(NameOf(kind));
    Caller caller(kind, board.path());
    ASSERT_TRUE(caller.WaitFor(kPrompt));
    caller.Type("\x1b[1");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    caller.Type("q\r");
    ASSERT_TRUE(caller.WaitFor(kQuit));
    EXPECT_EQ(caller.door().WaitExit(5), 0);
  }
}

// A lone LF is Enter, as nc and socat send it; a LF right after a CR adds no
// second Enter, so the command prompt comes once after the unknown z.
TEST_F(CallerKeys, ALoneLineFeedIsEnterAndCrLfIsOne) {
  for (LineKind kind : kEveryLine) {
    SCOPED_TRACE(NameOf(kind));
    Caller caller(kind, board.path());
    ASSERT_TRUE(caller.WaitFor(kPrompt));
    caller.Type("z\r\n");
    ASSERT_TRUE(caller.WaitFor(kPrompt));
    caller.Type("q\n");
    ASSERT_TRUE(caller.WaitFor(kQuit));
    EXPECT_EQ(Prompts(caller.received()), 2u);
    EXPECT_EQ(caller.door().WaitExit(5), 0);
  }
}

// The door asks a colour caller's terminal where its cursor is and waits a second
// for the answer. A terminal that answers later sends the report into a prompt.
TEST(CallerKeysAfterTheCharsetQuestion, ALateCursorReportIsNeverTyped) {
  testing::TempDir board;
  std::filesystem::copy(VINTA_SOURCE_DIR "/demo", board.path(), std::filesystem::copy_options::recursive);
  board.Write("BOARD/DORINFO1.DEF", testing::DorinfoFile("JOHN", "SMITH", "COM1", "2400 BAUD,N,8,1", "2", 45));
  PseudoTerminal line;
  DoorProcess door(VINTA_BINARY, {"1"}, board.path(),
                   {"VINTA_DRIVE_C=" + board.path(), "VINTA_LOCAL=none", "VINTA_LINE=stdio"}, line.device());
  ASSERT_TRUE(line.WaitFor("\x1b[6n"));
  ASSERT_TRUE(line.WaitFor("Press [ENTER] to Continue"));
  line.Type("\x1b[5;2R\r");
  ASSERT_TRUE(line.WaitFor("Command? \x1b[0m"));
  line.Type("\x1b[5;2Rq\r");
  ASSERT_TRUE(line.WaitFor("Returning you to"));
  EXPECT_EQ(line.received().find("5;2R"), std::string::npos);
  EXPECT_EQ(door.WaitExit(5), 0);
}

}  // namespace
}  // namespace vinta
