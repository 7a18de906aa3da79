#include "features/board_relay.h"

#include <array>
#include <string>

#include "features/connect_texts.h"
#include "machine/console.h"
#include "machine/telnet_client.h"
#include "platform/board_connection.h"
#include "platform/clock.h"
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
// are read, so a board that floods waits in its own socket.
constexpr std::size_t kBoardChunk = 4096;
// The most of the caller's keys and the door's answers waiting for a board that
// does not read; past it the caller's keys wait in his line.
constexpr std::size_t kMostUnsent = 4096;
// How long the relay rests while a board takes none of the caller's keys.
constexpr double kStalledBoardNap = 0.05;
// The window the board is told of: the caller's screen as the door draws it.
constexpr int kColumns = 80;
constexpr int kRows = 25;

// The socket is waited on only while the relay runs.
class BoardWatch {
 public:
  BoardWatch(platform::InputWait& wait, int socket) : wait_(wait), socket_(socket) {}
  ~BoardWatch() { wait_.WatchBoard(-1, false); }
  void Watch(bool for_room) { wait_.WatchBoard(socket_, for_room); }

 private:
  platform::InputWait& wait_;
  int socket_;
};

class Relay {
 public:
  Relay(Door& door, int socket) : door_(door), socket_(socket), client_(kColumns, kRows) {}

  RelayEnd Run() {
    BoardWatch watch(door_.equipment.input_wait, socket_);
    session::RestartIdleDeadline(door_, door_.config.IdleMinutes * 60.0f);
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
      if (unsent_.size() >= kMostUnsent) {
        // The caller's keys wait in his line, which the wait would find ready at once.
        door_.equipment.clock.Sleep(kStalledBoardNap);
        continue;
      }
      watch.Watch(!unsent_.empty());
      session::WaitForInput(door_);
    }
  }

 private:
  // The limits the door keeps at a prompt, and what the sysop sees of them.
  void KeepLimits() {
    session::CheckTimeLimit(door_);
    session::CheckIdleDeadline(door_);
    const int minutes = session::MinutesLeft(door_);
    if (minutes == shown_minutes_) return;
    shown_minutes_ = minutes;
    door_.session.budget.MinutesLeftText = session::NumberText(minutes);
    session::StatusLine(door_);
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

  bool TakeCallerKeys() {
    if (door_.session.NoSerial) return false;
    serial::SerialPort& port = door_.equipment.port;
    bool moved = false;
    while (!escaped_ && unsent_.size() < kMostUnsent && port.PortHasChar()) {
      Key(static_cast<char>(port.PortReadChar()));
      moved = true;
    }
    session::CheckLineEvents(door_);
    return moved;
  }

  // Ctrl-X waits until the key after it shows that it was no escape, so that the
  // escape never reaches the board.
  void Key(char key) {
    session::RestartIdleDeadline(door_, door_.config.IdleMinutes * 60.0f);
    if (key == kEscapeKey) {
      escaped_ = ++escapes_ >= kEscapePresses;
      return;
    }
    client_.AppendKeys(unsent_, std::string(static_cast<std::size_t>(escapes_), kEscapeKey) + key);
    escapes_ = 0;
  }

  // The count of bytes taken from the board, -1 once it has closed.
  int FromBoard() {
    if (unsent_.size() >= kMostUnsent) return 0;
    std::array<std::uint8_t, kBoardChunk> bytes{};
    const int got = platform::ReadFromBoard(socket_, bytes.data(), bytes.size());
    if (got <= 0) return got;
    std::string data;
    client_.Feed(bytes.data(), static_cast<std::size_t>(got), data, unsent_);
    ShowBoth(data);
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
    if (!door_.session.NoSerial) door_.equipment.port.FlushOutput();
    session::CheckLineEvents(door_);
  }

  Door& door_;
  int socket_;
  machine::TelnetClient client_;
  std::string unsent_;  // the door's answers and the caller's keys, for the board
  int escapes_ = 0;
  bool escaped_ = false;
  int shown_minutes_ = -1;
  bool warned_ = false;
};

}  // namespace

RelayEnd RelayToBoard(Door& door, int socket) { return Relay(door, socket).Run(); }

}  // namespace vinta::features
