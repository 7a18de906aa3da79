// Turns the bytes a terminal sends for keys into PC key codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "machine/keyboard.h"

namespace vinta::machine {

// Decodes xterm, Linux console, tmux/screen, rxvt and VT220 key sequences into PC
// keys: kind 1 with the character, kind 2 with the scan code (F1-F10 59-68, F11 133,
// F12 134, Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81,
// Ins 82, Del 83, Ctrl-Left 115, Ctrl-Right 116, Ctrl-End 117 ...). Keys with Shift,
// Ctrl or Alt give the scan codes a PC keyboard gives for them (Shift-F1 84, Ctrl-F1
// 94, Alt-F1 104, Ctrl-Home 119 ...); Shift on a cursor key is the key itself.
// Backspace (127 or 8) is 8, Enter (CR, LF, or CR LF together) is 13. A sequence may
// arrive split across feeds; one that is not understood (a cursor position report,
// a bracketed paste's markers) is swallowed whole; an ESC not followed by more
// within the escape wait is the Esc key. A terminal sends a sequence whole, so one
// that has begun (ESC [, ESC O and on) and waits longer than the sequence pause for
// its next byte is over: it is dropped, and the next byte starts afresh.
class KeyDecoder {
 public:
  // Whose terminal sends the bytes.
  enum class Sender {
    // The sysop's own terminal or a watcher's: UTF-8 characters become their CP437
    // byte or nothing, ESC and a character is that character with Alt, NUL is Ctrl-@.
    kSysop,
    // A caller's line, whose port has already made its bytes CP437: they are taken
    // as they are. A caller's ESC is a key of its own before anything but a
    // sequence, since it is a character to him (chat shows it), and so is NUL.
    // His lone ESC waits longer: it crosses a network or a slow modem before its
    // sequence's next byte may.
    kCaller,
  };
  static constexpr double kEscapeWaitSeconds = 0.05;
  static constexpr double kCallerEscapeWaitSeconds = 0.5;
  // A board that relays a caller's keys may pass on a sequence cut short (ESC [1,
  // the rest of ESC [1;5C lost): the key typed next must not be taken for its end.
  static constexpr double kSequencePauseSeconds = 0.05;

  explicit KeyDecoder(Sender sender = Sender::kSysop) : sender_(sender) {}
  // Adds received bytes; now is any monotonic time in seconds.
  void Feed(const std::uint8_t* bytes, std::size_t count, double now);
  // The next complete key, or kind 0.
  PcKey Next(double now);
  // Milliseconds until Next may give a key without more input: 0 when one is ready,
  // the wait for a half-received sequence, -1 when there is nothing to wait for.
  int PendingMilliseconds(double now) const;

 private:
  enum class State { kGround, kEscape, kControlSequence, kLinuxFunctionKey, kSingleShift, kUtf8 };
  static constexpr int kMaxParameters = 4;
  // Takes one byte; false when the byte ended a broken sequence and must be taken again.
  bool Take(std::uint8_t byte);
  // The steps of Take in each state.
  void TakeGround(std::uint8_t byte);
  bool TakeEscape(std::uint8_t byte);
  bool TakeSequence(std::uint8_t byte);
  bool TakeUtf8(std::uint8_t byte);
  // Begins an ESC [ or ESC O sequence with no parameters.
  void StartSequence(State state);
  // Turns a complete ESC [ ... final or ESC O ... final into its key, if it is one.
  void FinishControlSequence(std::uint8_t final);
  void FinishSingleShift(std::uint8_t final);
  // Parameter index of the sequence, or fallback when it was not given.
  int Parameter(int index, int fallback) const;
  // The parameter that carries the modifier keys in a cursor or function key sequence.
  int ModifierParameter() const;
  // Queues a key (an index into the scan-code table) with the modifier keys held
  // (bits: Shift 1, Alt 2, Ctrl 4, Meta 8).
  void PushKey(int key, int held);
  // Queues a decoded key.
  void Push(KeyKind kind, int code) { ready_.push_back(PcKey{kind, code}); }

  // How long an unfinished sequence waits for its next byte.
  double PendingWait() const;
  // Ends an unfinished sequence whose wait is over: a lone ESC is the Esc key,
  // anything longer is dropped.
  void EndOverdue(double now);

  Sender sender_;
  State state_ = State::kGround;
  bool after_cr_ = false;     // the last byte fed was CR: a LF now ends no second line
  double pending_since_ = 0;  // when the last byte of an unfinished sequence came
  int parameters_[kMaxParameters] = {};
  int parameter_count_ = 0;  // parameters begun, may pass kMaxParameters
  bool unusual_ = false;     // private marker or intermediate byte: not a key
  char32_t character_ = 0;   // UTF-8 character so far
  int continuation_bytes_ = 0;
  char32_t smallest_ = 0;  // the least character of this length (longer forms are invalid)
  std::deque<PcKey> ready_;
};

}  // namespace vinta::machine
