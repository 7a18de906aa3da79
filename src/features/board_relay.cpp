#include "features/board_relay.h"

#include <string>
#include <utility>
#include <vector>

#include "features/connect_texts.h"
#include "machine/console.h"
#include "machine/telnet_client.h"
#include "platform/board_connection.h"
#include "platform/input_wait.h"
#include "serial/serial_port.h"
#include "session/caller_io.h"
#include "session/session_clock.h"
#include "session/shared_texts.h"
#include "session/status_line.h"
#include "session/wrapped_text.h"

namespace vinta::features {
namespace {

using session::Door;

// The most of the board's bytes taken at once: they reach the caller before more
// are read, so a board that floods waits in its own socket. As much as the caller's
// port collects before it writes, so that a flood costs a few system calls a chunk.
constexpr std::size_t kBoardChunk = serial::SerialPort::kOutputBytes;
// The most of the caller's keys and the door's answers waiting for a board that
// does not read. Past it the board is not read and gets nothing more until it has
// taken some: the caller's keys are still read, for the escape, but not kept.
constexpr std::size_t kMostUnsent = 4096;
// The most of the caller's keys dropped at once, so that a caller who floods a board
// that takes nothing is still held to the session's limits between them.
constexpr std::size_t kMostKeysDropped = 4096;
// The window the board is told of: the caller's screen as the door draws it.
constexpr int kColumns = 80;
constexpr int kRows = 25;

// The socket is waited on only while the relay runs.
class BoardWatch {
 public:
  BoardWatch(platform::InputWait& wait, int socket) : wait_(wait), socket_(socket) {}
  ~BoardWatch() { wait_.WatchBoard(-1, false, false); }
  void Watch(bool for_bytes, bool for_room) { wait_.WatchBoard(socket_, for_bytes, for_room); }

 private:
  platform::InputWait& wait_;
  int socket_;
};

class Relay {
 public:
  Relay(Door& door, int socket) : door_(door), socket_(socket), client_(kColumns, kRows) {}

  RelayEnd Run() {
    BoardWatch watch(door_.equipment.input_wait, socket_);
    session::RestartIdleDeadline(session::ClockOf(door_), door_.config.IdleMinutes * 60.0f);
    for (;;) {
      KeepLimits();
      bool moved = TakeSysopKeys();
      moved |= TakeCallerKeys();
      if (escaped_) return RelayEnd::kEscaped;
      const int from_board = FromBoard();
      if (from_board < 0) return RelayEnd::kBoardClosed;
      moved |= from_board > 0;
      if (!ToBoard()) return RelayEnd::kBoardClosed;
      if (moved) continue;
      // The bytes of a board that takes none of ours wait in its socket.
      watch.Watch(!BoardFull(), !unsent_.empty());
      session::WaitForInput(door_);
    }
  }

 private:
  // The limits the door keeps at a prompt, and what the sysop sees of them.
  void KeepLimits() {
    session::CheckTimeLimit(door_);
    session::CheckIdleDeadline(door_);
    const int minutes = session::MinutesLeft(session::ClockOf(door_));
    if (minutes == shown_minutes_) return;
    shown_minutes_ = minutes;
    door_.session.budget.MinutesLeftText = session::NumberText(minutes);
    session::StatusLine(door_.equipment.console, door_.session);
    if (minutes <= 1 && !warned_) WarnOfTheEnd();
  }

  void WarnOfTheEnd() {
    warned_ = true;
    const std::string warning = session::CR + session::LF +
                                session::WrappedBytes(OneMinuteLeftText(door_.config.BoardName)) + session::CR +
                                session::LF;
    ShowBoth(warning);
  }

  bool TakeSysopKeys() {
    bool moved = false;
    for (int key = session::TakeSysopKey(door_); key >= 0; key = session::TakeSysopKey(door_)) {
      Key(static_cast<char>(key));
      moved = true;
    }
    return moved;
  }

  // The caller's keys wait in his line while the board is only slow to take them. A
  // board whose backlog was still full when this round began takes nothing more: his
  // keys are read all the same, for the escape, and dropped. The line is looked at
  // once a round; what that brought in is taken from the port's ring.
  bool TakeCallerKeys() {
    if (door_.session.NoSerial) return false;
    serial::SerialPort& port = door_.equipment.port;
    const bool dropping = BoardFull();
    std::size_t taken = 0;
    while (!escaped_ && (dropping ? taken < kMostKeysDropped : !BoardFull()) &&
           (taken > 0 ? port.HasReceived() : port.PortHasChar())) {
      Key(static_cast<char>(port.PortReadChar()));
      ++taken;
    }
    session::CheckLineEvents(door_);
    return taken > 0;
  }

  // Ctrl-X waits until the key after it shows that it was no escape, so that the
  // escape never reaches the board.
  void Key(char key) {
    session::RestartIdleDeadline(session::ClockOf(door_), door_.config.IdleMinutes * 60.0f);
    if (key == kEscapeKey) {
      escaped_ = ++escapes_ >= kEscapePresses;
      return;
    }
    const std::string keys = std::string(static_cast<std::size_t>(escapes_), kEscapeKey) + key;
    escapes_ = 0;
    if (BoardFull()) {
      TellOfDroppedKeys();
      return;
    }
    client_.AppendKeys(unsent_, keys);
  }

  bool BoardFull() const { return unsent_.size() >= kMostUnsent; }

  // Once a connection: what the caller types seems to go nowhere, and the way back
  // is what he needs to know.
  void TellOfDroppedKeys() {
    if (std::exchange(told_of_dropped_keys_, true)) return;
    ShowBoth(session::CR + session::LF + session::WrappedBytes(KeysGoNowhereText()) + session::CR + session::LF);
  }

  // The count of bytes taken from the board, -1 once it has closed.
  int FromBoard() {
    if (BoardFull()) return 0;
    const int got = platform::ReadFromBoard(socket_, received_.data(), received_.size());
    if (got <= 0) return got;
    shown_.clear();
    client_.Feed(received_.data(), static_cast<std::size_t>(got), shown_, unsent_);
    ShowBoth(shown_);
    return got;
  }

  bool ToBoard() {
    const long written = platform::WriteToBoard(socket_, unsent_);
    if (written < 0) return false;
    unsent_.erase(0, static_cast<std::size_t>(written));
    return true;
  }

  // The board's screen, as the door's own output goes: to the caller through his
  // character set, and to the local screen that the sysop and his watchers see.
  void ShowBoth(const std::string& bytes) {
    if (bytes.empty()) return;
    door_.equipment.console.WriteAnsi(bytes);
    session::SendToCaller(door_, bytes);
    session::FlushCallerOutput(door_.equipment.port, door_.session);
    session::CheckLineEvents(door_);
  }

  Door& door_;
  int socket_;
  machine::TelnetClient client_;
  std::string unsent_;  // the door's answers and the caller's keys, for the board
  std::vector<std::uint8_t> received_ = std::vector<std::uint8_t>(kBoardChunk);  // the board's last chunk
  std::string shown_;  // its data, the board's telnet commands taken out
  int escapes_ = 0;
  bool escaped_ = false;
  int shown_minutes_ = -1;
  bool warned_ = false;
  bool told_of_dropped_keys_ = false;
};

}  // namespace

RelayEnd RelayToBoard(Door& door, int socket) { return Relay(door, socket).Run(); }

}  // namespace vinta::features
