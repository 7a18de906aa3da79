// Waiting for the caller or the sysop without using the processor.
#pragma once

namespace vinta::platform {

// What the last wait saw of the line and the keyboard. The looks right after it may
// take its word instead of asking the kernel again, which could tell nothing newer;
// a descriptor it did not watch (or a wait cut short by a signal) tells nothing.
struct WaitFindings {
  bool line_watched = false;
  bool line_hung_up = false;  // a hang-up or an error on the line
  bool keyboard_watched = false;
  bool keyboard_ready = false;
};

// Blocks until there may be input to look at.
class InputWait {
 public:
  virtual ~InputWait() = default;
  // Returns when a watched descriptor is ready (or has hung up), a signal arrived, or
  // max_seconds have passed, whichever is first. Never waits when max_seconds <= 0.
  virtual void WaitForInput(double max_seconds) = 0;
  // While the caller is connected to a listed board: its socket is watched too, when
  // for_bytes for its bytes and when for_room for room for the caller's (a hang-up
  // or an error on it ends the wait either way); -1 ends that.
  virtual void WatchBoard(int fd, bool for_bytes, bool for_room) {
    static_cast<void>(fd);
    static_cast<void>(for_bytes);
    static_cast<void>(for_room);
  }
  // What the last WaitForInput saw; a wait that keeps no findings knows nothing.
  virtual WaitFindings LastFindings() const { return {}; }
};

// Waits in poll() on the line, the local keyboard, a listed board's socket, the signal
// pipe and, for room, the sysop's screen while output to it is kept back; -1 leaves one out.
class PollInputWait final : public InputWait {
 public:
  // signal_fd: a non-blocking descriptor that turns readable when a signal arrives
  // (SignalDescriptor()); it is emptied when it wakes the wait.
  explicit PollInputWait(int signal_fd) : signal_fd_(signal_fd) {}

  void SetLine(int fd) { line_fd_ = fd; }
  void SetKeyboard(int fd) { keyboard_fd_ = fd; }
  // A terminal that has not taken all of its output: the wait ends when it has room.
  void SetScreen(int fd) { screen_fd_ = fd; }
  void WatchBoard(int fd, bool for_bytes, bool for_room) override {
    board_fd_ = fd;
    board_bytes_ = for_bytes;
    board_room_ = for_room;
  }
  void WaitForInput(double max_seconds) override;
  WaitFindings LastFindings() const override { return findings_; }

 private:
  int line_fd_ = -1;
  int board_fd_ = -1;
  bool board_bytes_ = false;
  bool board_room_ = false;
  int keyboard_fd_ = -1;
  int screen_fd_ = -1;
  int signal_fd_;
  WaitFindings findings_;
};

}  // namespace vinta::platform
